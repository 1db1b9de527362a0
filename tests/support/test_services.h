#pragma once

#include "library/module_course_maker.h"
#include "platform/services.h"
#include "practice/kept_voices.h"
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
    // The course module is not beside the tests: a course made through it fails; the import tests hand in
    // the course library itself.
    ModuleCourseMaker courses;
    KeptVoices keptVoices;
    Services services{folder.path(), folder.path(), folder.settings,
                      timers,        players,       dialogs,
                      webPages,      pointer,       clock,
                      courses,       keptVoices,    folder.filePath(QStringLiteral("history.sqlite"))};

    TestServices() {
        players.clock = [this] { return timers.now(); };
    }

    // The same services with other players and timers: the real sound system, say.
    Services servicesWith(MediaPlayerFactory& otherPlayers, TimerSource& otherTimers) {
        return {services.lessonFolder, services.resourceFolder, services.settings,   otherTimers,
                otherPlayers,          services.dialogs,        services.webPages,   services.pointer,
                services.clock,        services.courses,        services.keptVoices, services.historyFile};
    }
};
