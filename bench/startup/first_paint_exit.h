#pragma once

class MainMenu;

// For start-up measurements: the program ends as by the menu's exit button right after the menu is first
// painted.
void exitAfterFirstPaint(MainMenu& menu);
