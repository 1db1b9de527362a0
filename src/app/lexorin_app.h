#pragma once

#include <functional>

class MainMenu;

// The whole program: makes the services, runs the start-up steps and the main menu. A caller may look at
// the menu once it exists, before it is first shown.
int runLexorin(int argc, char* argv[], const std::function<void(MainMenu&)>& menuMade = {});
