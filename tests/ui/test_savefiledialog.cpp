// The save dialog takes the typed name as it stands and says why a name cannot be saved, instead
// of saving under another name in another folder or doing nothing.
#include "ui/savefiledialog.h"

#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using quintora::Answer;
using quintora::SaveFileDialog;
using quintora::test::ScriptedDialogs;

namespace {

struct Typed {
    const char *typed;
    const char *saved;      // relative to the folder; empty: the dialog stays open
    const char *message;    // the start of what it says, if anything
};

} // namespace

TEST(SaveFileDialog, TakesTheTypedNameAsItStandsOrSaysWhy)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    const QByteArray tooLong(300, 'n');
    const Typed cases[] = {
        {"sub/sp ace's \"q\".qx5", "sub/sp ace's \"q\".qx5", ""},
        {"\"a\" \"b\"", "\"a\" \"b\".qx5", ""},
        {"plain", "plain.qx5", ""},
        {"ends in a point.", "ends in a point.", ""},
        {tooLong.constData(), "", "The name is too long: a file name can have at most 255 bytes, and this one has 304"},
        {"gone/job.qx5", "", "The folder “"},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        SaveFileDialog dialog(nullptr, "Save", dir.path(), {"Job files (*.qx5)"});
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix("qx5");
        dialog.show();
        dialog.setTypedName(QString::fromUtf8(c.typed));
        // Save can be pressed whatever was typed, as a user would press it.
        QPushButton *save = dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save);
        ASSERT_TRUE(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        if (*c.saved) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.chosenPath(), dir.filePath(QString::fromUtf8(c.saved)));
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.chosenPath().isEmpty());
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].text.startsWith(QString::fromUtf8(c.message)))
                << dialogs.messages[0].text.toStdString();
        }
    }
}

TEST(SaveFileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    QTemporaryDir dir;
    QFile(dir.filePath("job \"1\".qx5")).open(QIODevice::WriteOnly);
    for (const Answer answer : {Answer::Cancel, Answer::Action}) {
        ScriptedDialogs dialogs;
        dialogs.answerQuestion(answer);
        SaveFileDialog dialog(nullptr, "Save", dir.path(), {"Job files (*.qx5)"});
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        dialog.setTypedName("job \"1\".qx5");
        dialog.accept();
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].text, "“job \"1\".qx5” already exists. Do you want to replace it?");
        EXPECT_EQ(dialog.isVisible(), answer == Answer::Cancel);
        EXPECT_EQ(dialog.chosenPath(), answer == Answer::Action ? dir.filePath("job \"1\".qx5") : QString());
    }
}
