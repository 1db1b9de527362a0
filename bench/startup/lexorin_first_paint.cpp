#include "app/lexorin_app.h"
#include "first_paint_exit.h"

// Lexorin as the learner starts it, ending as by the exit button right after the menu's first paint.
int main(int argc, char* argv[]) {
    return runLexorin(argc, argv, exitAfterFirstPaint);
}
