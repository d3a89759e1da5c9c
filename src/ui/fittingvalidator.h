#pragma once
// A field's guard against numbers no page can hold: a keystroke or paste that would make the
// field's text fail `fits` is refused, so the field keeps its current value. The rule sees the
// whole text as it would read after the change.

#include <QValidator>
#include <functional>

namespace quintora {

class FittingValidator : public QValidator {
public:
    FittingValidator(std::function<bool(const QString &)> fits, QObject *parent)
        : QValidator(parent), fits_(std::move(fits))
    {
    }
    State validate(QString &input, int &) const override { return fits_(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString &)> fits_;
};

} // namespace quintora
