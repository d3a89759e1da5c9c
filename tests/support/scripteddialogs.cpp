/*
 * Records each dialog request and answers it from a queue per kind, filled beforehand and used
 * first in first out. The constructor installs the object as the answerer, and the destructor puts
 * back the one it replaced, so one scripted answerer can sit inside another. When a queue is
 * empty, the request fails the test unless lenient is set, and is answered as a cancel: Cancel, an
 * empty path, or no colour.
 */
#include "scripteddialogs.h"

#include <gtest/gtest.h>

namespace quintora::test {

ScriptedDialogs::ScriptedDialogs()
{
    // The answerer is saved before the replacement so that the destructor can restore it.
    previous = dialogs::answerer();
    dialogs::setAnswerer(this);
    // Each test starts as the program does: no file dialog remembers a folder yet.
    dialogs::forgetFolders();
}

ScriptedDialogs::~ScriptedDialogs() { dialogs::setAnswerer(previous); }

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}

void ScriptedDialogs::clear()
{
    // Only the records are emptied; answers queued but not yet used stay for later requests.
    messages.clear();
    questions.clear();
    files.clear();
    colors.clear();
}

void ScriptedDialogs::message(const MessageRequest &request) { messages.push_back(request); }

Answer ScriptedDialogs::question(const QuestionRequest &request)
{
    questions.push_back(request);
    // The request is recorded even when no answer is queued, so a test can still inspect it.
    if (questionAnswers.empty()) {
        if (!lenient)
            ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
        return Answer::Cancel;
    }
    Answer a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
}

QString ScriptedDialogs::file(const FileRequest &request)
{
    files.push_back(request);
    if (fileAnswers.empty()) {
        if (!lenient)
            ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return QString();
    }
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<QColor> ScriptedDialogs::color(const ColorRequest &request)
{
    colors.push_back(request);
    if (colorAnswers.empty()) {
        if (!lenient)
            ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    return a;
}

} // namespace quintora::test
