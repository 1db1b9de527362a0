#pragma once

// Maps the font names the screens use (楷体_GB2312, 宋体, Georgia, Arial, …) to fonts installed here.
void installFontSubstitutions();
