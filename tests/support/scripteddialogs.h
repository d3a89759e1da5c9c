#pragma once
// A dialog answerer for tests: answers are queued in order; every request is recorded.
// A request with no queued answer fails the test (and answers Cancel), so nothing blocks.

#include "ui/dialogs.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace quintora::test {

class ScriptedDialogs : public DialogAnswerer {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs() override; // restores the previous answerer

    void answerQuestion(Answer answer) { questionAnswers.push_back(answer); }
    void answerFile(const QString &path) { fileAnswers.push_back(path); }  // "" = cancel
    void answerColor(std::optional<QColor> color) { colorAnswers.push_back(color); }

    // When set, unexpected questions, files and colours are answered by cancelling without failing.
    bool lenient = false;

    std::vector<MessageRequest> messages;
    std::vector<QuestionRequest> questions;
    std::vector<FileRequest> files;
    std::vector<ColorRequest> colors;

    QStringList messageTexts() const;
    void clear();

    void message(const MessageRequest &request) override;
    Answer question(const QuestionRequest &request) override;
    QString file(const FileRequest &request) override;
    std::optional<QColor> color(const ColorRequest &request) override;

private:
    DialogAnswerer *previous = nullptr;
    std::deque<Answer> questionAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
};

} // namespace quintora::test
