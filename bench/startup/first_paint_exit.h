#pragma once

class Form1;

// For start-up measurements: the program ends as by the menu's exit button right after the menu is first
// painted.
void exitAfterFirstPaint(Form1& menu);
