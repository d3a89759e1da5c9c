// Where file dialogs start: the folder their kind last used, else beside the job, else Documents,
// else (a fresh account has no Documents) the home folder.

#include "app/app.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quintora;
using dialogs::FileKind;

namespace {

struct DialogFolders : ::testing::Test {
    numbering *w = numbering::instance();
    QTemporaryDir dir;
    test::ScriptedDialogs script;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    void SetUp() override
    {
        w->filesavepath.clear();
        w->import_savedbackground = 0;
        QDir().mkpath(documents);
    }
    void TearDown() override
    {
        QDir().mkpath(documents);
        App::instance()->documentchange = 0;
    }
    QString folder(const char *name) const
    {
        QDir(dir.path()).mkpath(QLatin1String(name));
        return QDir(dir.filePath(QLatin1String(name))).absolutePath();
    }
    // The folder the next dialog of the kind starts in (the dialog is cancelled).
    QString startOf(FileKind kind)
    {
        script.clear();
        script.answerFile("");
        if (kind == FileKind::PdfExport || kind == FileKind::TextExport)
            dialogs::saveFile(kind, "Save", "out", {});
        else
            dialogs::openFile(kind, "Open", {});
        return script.files.empty() ? QString() : script.files.back().directory;
    }
};

} // namespace

TEST_F(DialogFolders, AFreshAccountWithoutDocumentsStartsAtHome)
{
    ASSERT_TRUE(QDir(documents).removeRecursively());
    // The CSV import's dialog, as the main window opens it.
    script.answerFile("");
    w->importdatabutton_Action();
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].directory, QDir::homePath());
    EXPECT_EQ(dialogs::startingFolder(), QDir::homePath());
    // Once there is a Documents folder, dialogs start there.
    QDir().mkpath(documents);
    EXPECT_EQ(dialogs::startingFolder(), documents);
}

TEST_F(DialogFolders, EachKindStartsWhereItLastChoseAFile)
{
    const QString jobs = folder("jobs"), forms = folder("forms"), exports = folder("exports");
    for (FileKind kind : {FileKind::OpenJob, FileKind::Background, FileKind::Csv, FileKind::PdfExport,
                          FileKind::TextExport})
        EXPECT_EQ(startOf(kind), documents);

    script.answerFile(jobs + "/a.qx5");
    EXPECT_EQ(dialogs::openFile(FileKind::OpenJob, "Open Job", {}), jobs + "/a.qx5");
    script.answerFile(exports + "/run.pdf");
    dialogs::saveFile(FileKind::PdfExport, "Export PDF", "QuintoraPDF.pdf", {"PDF (*.pdf)"});
    EXPECT_EQ(startOf(FileKind::OpenJob), jobs);
    EXPECT_EQ(startOf(FileKind::PdfExport), exports);
    // A cancelled dialog remembers nothing; other kinds keep their own start.
    EXPECT_EQ(startOf(FileKind::OpenJob), jobs);
    EXPECT_EQ(startOf(FileKind::TextExport), documents);

    // Kinds without a folder of their own start beside the job.
    w->filesavepath = jobs + "/a.qx5";
    EXPECT_EQ(startOf(FileKind::Csv), jobs);
    EXPECT_EQ(startOf(FileKind::PdfExport), exports);

    // The background import remembers its folder through the main window.
    QImage scan(40, 40, QImage::Format_RGB32);
    scan.fill(Qt::white);
    ASSERT_TRUE(scan.save(forms + "/scan.png"));
    script.clear();
    script.answerFile(forms + "/scan.png");
    w->OpenForCanvas();
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].directory, jobs);
    EXPECT_EQ(startOf(FileKind::Background).toStdString(), forms.toStdString());

    // A remembered folder that is gone no longer counts.
    ASSERT_TRUE(QDir(exports).removeRecursively());
    EXPECT_EQ(startOf(FileKind::PdfExport), jobs);
    w->removeBackgroundMethod();
}
