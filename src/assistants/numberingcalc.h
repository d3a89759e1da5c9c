#pragma once
// The arithmetic of the two numbering assistants, free of any window: the wizard's preview and
// input, and the legacy assistant's computation and job summary. The windows read their controls
// into these answers and write the results back.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace quintora {

// ---- the numbering wizard ----

struct WizardAnswers {
    double start = 1;
    double end = 1000;
    int ups = 5;              // positions per sheet, 1..128
    int repeats = 1;          // adjacent positions that carry the same number, 1..8
    int increment = 1;        // step from one sheet to the next, 1..100 (the ups in non-standard)
    int pagesPerNumber = 1;   // consecutive pages that carry the same numbers, 1..10
    bool standardCollating = true;
};

struct WizardRow {
    QString add;
    QString startsAt;
    QString endsAt;
};

struct WizardResult {
    std::vector<WizardRow> rows;   // ups × repeats rows, position order (row i is position i + 1)
    bool workable = false;
    double pages = 0;              // pages of the job (not rounded)
    double summaryEnd = 0;         // the last number the input's job prints
    std::int64_t steppingValue = 0;// first value past the end reached from trunc(start)
    QStringList summary;           // three lines when workable, else the failure text alone
    QString infoHeading;           // "Numbering Info Preview", "... (Adjusted)" or the failure heading
};

// Recomputes everything the wizard shows from its answers; instant at any size of the range.
WizardResult wizardCalculation(const WizardAnswers &answers);

// The first value beyond the end (below it counting down) reached from the start's whole part in
// steps of the increment, in closed form and saturated to the 64-bit range.
std::int64_t wizardSteppingValue(double start, double end, int increment);

// What the wizard's input writes into the main window, or the refusal of a preview with more rows
// than the positions table holds.
struct WizardInput {
    QString refusal;             // non-empty: nothing is written
    QString increment;
    QString copies;
    QString start;
    QString end;
    std::vector<QString> adds;   // "Add" of all 128 rows: the preview's, then "0"
};
// startText is the start field's text, copied as typed when counting up.
WizardInput wizardInput(const WizardAnswers &answers, const QString &startText);

// ---- the legacy assistant ----

struct LegacyAnswers {
    int ups = 1;                 // 1..128
    int numbersPerUp = 1;        // 1..32
    QString incrementText = QStringLiteral("1");
    QString repeatText = QStringLiteral("1");
    double firstNumber = 1;
    double documents = 500;
    bool standardCollating = true;
};

// The refusals of the legacy assistant's steps.
QString legacyPositionsLimitMessage();
QString legacyIncrementMessage();
QString legacyRepeatMessage();
QString legacyDocumentsMessage();
// The refusal of step 1 (more than 128 positions), or nothing.
std::optional<QString> legacyStep1Refusal(const LegacyAnswers &answers);
// The refusal of step 2 (an increment, then a repeat below 1), or nothing.
std::optional<QString> legacyStep2Refusal(const LegacyAnswers &answers);
// The refusal of step 3 (fewer than one document), or nothing.
std::optional<QString> legacyStep3Refusal(const LegacyAnswers &answers);

// What Done writes into the main window.
struct LegacyResult {
    QString refusal;             // non-empty: nothing is written
    QString increment;
    QString copies;
    QString start;
    QString end;
    std::vector<QString> adds;   // "Add" of rows 1..127 (index 0 is row 1)
};
LegacyResult legacyComputation(const LegacyAnswers &answers);

// The two lines of the job-info box: what Done's job prints.
struct LegacySummary {
    QString line1;
    QString line2;
};
LegacySummary legacySummary(const LegacyAnswers &answers);

// The variable-data warning under the documents field, or nothing (hidden). upperBound is the
// highest index of the variable data, -1 with none.
std::optional<QString> legacyVariableDataWarning(bool variableDataType, double documents, int upperBound);

} // namespace quintora
