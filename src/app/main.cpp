/*
 * Program entry: passes the arguments to runLexorin, with no menu callback.
 */
#include "app/lexorin_app.h"

int main(int argc, char* argv[]) {
    return runLexorin(argc, argv);
}
