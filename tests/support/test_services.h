#pragma once

#include "platform/services.h"
#include "program_folder.h"
#include "recorders.h"
#include "recording_media_player.h"
#include "virtual_timer_source.h"

// A program folder with every service replaced by one that tests can drive and read.
struct TestServices {
    ProgramFolder folder;
    VirtualTimerSource timers;
    RecordingMediaPlayerFactory players;
    RecordingDialogs dialogs;
    RecordingWebPages webPages;
    RecordingPointer pointer;
    FixedClock clock;
    Services services{folder.path(),   folder.path(),
                      folder.settings, timers,
                      players,         dialogs,
                      webPages,        pointer,
                      clock,           folder.filePath(QStringLiteral("history.sqlite"))};
};
