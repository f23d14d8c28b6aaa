#pragma once
// The updater's questions to the player, through the one shared notice dialog. Questions are
// asked one at a time: a question asked while another is open waits for it to be answered, so
// two failures in one frame each get their dialog. The answer (the index of the button pressed)
// arrives in the frame after the press.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

class UpdateNoticeDialog {
public:
    struct Question {
        std::string title;
        std::string content;
        std::vector<std::string> buttons;  // one or two language keys
        std::vector<std::string> args;     // format arguments of the content
        // Taken as the answer (after an error line) when the dialog cannot be shown: no template
        // was loaded, or it lacks the buttons. -1 stands for "no button".
        int fallback = 0;
    };

    // Asks and waits; *answer receives the button index (or the fallback).
    static engine::Routine Ask(Question question, std::shared_ptr<int> answer);
};
