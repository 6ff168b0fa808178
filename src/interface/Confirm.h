#pragma once

#include <functional>
#include <string>

class UI;

// The one yes/no dialog. A new question first answers a pending one "no"; answering "no" in
// state "wait" also returns the Director to its previous state. Owned by UI.
class Confirm {
public:
    UI* ui;
    bool visible = false;
    std::string text;

    explicit Confirm(UI* ui) : ui(ui) {}
    // Shows the question (upper-cased); yes and no are run by the matching answer.
    void show(const std::string& question, std::function<void()> yes, std::function<void()> no = nullptr);
    void answerYes();
    void answerNo();

private:
    std::function<void()> yesAction;
    std::function<void()> noAction;
    void close();
};
