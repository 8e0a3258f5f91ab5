/*
 * Implements all five control listener interfaces in one object, so a test can hand the same
 * recorder to buttons, sliders, list boxes, dialogs and triggers and read back one list of
 * everything they reported, in call order. Each callback only appends one string to calls, and
 * Take() returns that list and empties it.
 */
#pragma once
// Hears every listener interface of the controls and writes each call down as one line:
// "over:Play", "leave:Play", "pressed:Play", "released:Play", "slider:Volume=0.25",
// "select:Players=11111", "trigger:Sound=1", "answer:Q_EXIT=true", "message:Done=1".

#include <sstream>
#include <string>
#include <vector>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CListboxListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CSliderListener.h"
#include "framework/screens/TriggerListener.h"

class ControlRecorder : public KorbitFramework::CButtonListener,
                        public KorbitFramework::CSliderListener,
                        public KorbitFramework::CListboxListener,
                        public KorbitFramework::CQuestionListener,
                        public TriggerListener {
public:
    void OnButtonPressed(const std::string& name) override { calls.push_back("pressed:" + name); }
    void OnButtonReleased(const std::string& name) override { calls.push_back("released:" + name); }
    void OnButtonOver(const std::string& name) override { calls.push_back("over:" + name); }
    void OnButtonLeave(const std::string& name) override { calls.push_back("leave:" + name); }
    void OnSliderChanged(const std::string& name, float value) override {
        std::ostringstream line;
        // Formatted through a stream at its default precision, so 0.25 and 0.75 appear as written,
        // without trailing zeros.
        line << "slider:" << name << "=" << value;
        calls.push_back(line.str());
    }
    void OnListboxSelect(const std::string& name, const std::string& value) override {
        calls.push_back("select:" + name + "=" + value);
    }
    void OnTriggerChanged(const std::string& name, bool checked) override {
        // Booleans are written as 1 or 0. Answers are different: their text is kept exactly as the
        // dialog sends it.
        calls.push_back("trigger:" + name + "=" + (checked ? "1" : "0"));
    }
    void OnAnswer(const std::string& question, const std::string& answer) override {
        calls.push_back("answer:" + question + "=" + answer);
    }
    void OnMessage(const std::string& message, bool flag) override {
        calls.push_back("message:" + message + "=" + (flag ? "1" : "0"));
    }

    // The calls since the last Take(), which forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // Swapping leaves calls empty, so a second Take() straight after returns an empty list.
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
};
