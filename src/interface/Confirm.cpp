#include "interface/Confirm.h"

#include <algorithm>
#include <cctype>

#include "frame/Director.h"
#include "interface/UI.h"

void Confirm::show(const std::string& question, std::function<void()> yes, std::function<void()> no) {
    if (visible) answerNo();
    text = question;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    yesAction = std::move(yes);
    noAction = std::move(no);
    visible = true;
}

void Confirm::close() {
    visible = false;
    yesAction = nullptr;
    noAction = nullptr;
}

void Confirm::answerYes() {
    if (!visible) return;
    auto action = std::move(yesAction);
    close();
    if (action) action();
}

void Confirm::answerNo() {
    if (!visible) return;
    auto action = std::move(noAction);
    close();
    Director& director = *ui->director;
    if (director.state == Director::STATE_WAIT) director.state = director.prevState;
    if (action) action();
}
