/*
 * Checks the plain functions behind an automatic export's file: the name with or without a time
 * stamp, the folder picked from the preferences row, the desktop fallback with the message that
 * explains it, and the location line. Each call gets its inputs directly, so no window or dialog
 * is involved; the only folder made is the custom one.
 */
#include "export/exportfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quintora;

TEST(ExportFileName, PlainOrTimeStampedWithoutLeadingZeros)
{
    // Hours, minutes and seconds are written without leading zeros while the date keeps them, so a
    // time of 9:05:03 gives 9.5.3.
    const QDateTime morning(QDate(2024, 3, 7), QTime(9, 5, 3));
    EXPECT_EQ(automaticExportName(morning, false), "Quintora_PDF.pdf");
    EXPECT_EQ(automaticExportName(morning, true), "Quintora_PDF_9.5.3_on_2024-03-07.pdf");
    EXPECT_EQ(automaticExportName(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), true),
              "Quintora_PDF_23.59.59_on_2024-12-31.pdf");
    // Midnight gives 0.0.0: a zero part is written as one digit, not dropped.
    EXPECT_EQ(automaticExportName(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), true),
              "Quintora_PDF_0.0.0_on_2025-01-01.pdf");
}

TEST(ExportFileTarget, FolderRowsAndTheDesktopFallbacks)
{
    // Only the custom folder is made. Documents and Desktop stay paths that do not exist, so the
    // choice rests on the row and on whether the custom folder exists.
    QTemporaryDir root;
    const QString docs = root.filePath("Documents"), desk = root.filePath("Desktop");
    const QString custom = root.filePath("Custom");
    QDir().mkpath(custom);
    const QString name = "Quintora_PDF.pdf";

    struct Case {
        int row;
        QString customText;
        QString folder;
        QString message;
    } cases[] = {
        {0, custom, docs, {}},
        {1, custom, desk, {}},
        {2, custom, custom, {}},
        {-1, custom, custom, {}},  // no row selected counts as the custom folder
        {2, {}, desk, customFolderUnsetMessage()},
        {2, root.filePath("Gone"), desk, customFolderGoneMessage()},
    };
    for (const Case &c : cases) {
        const auto target = automaticExportTarget(c.row, c.customText, name, docs, desk);
        EXPECT_EQ(target.path, QDir(c.folder).filePath(name)) << c.row;
        EXPECT_EQ(target.message, c.message) << c.row;
    }
    EXPECT_TRUE(customFolderUnsetMessage().startsWith("You did not specify a custom location"));
    EXPECT_TRUE(customFolderGoneMessage().startsWith("The folder you chose to save your exported PDF"));
}

// The line names the chosen setting, not the folder a fallback picked. With autosave, no row
// selected gives no line at all, while the dialog gives its own line whatever the row.
TEST(ExportFileTarget, LocationLineNamesTheSettingNotTheFolderUsed)
{
    EXPECT_EQ(exportLocationLine(true, 0).value(), "Export Location: Documents Folder");
    EXPECT_EQ(exportLocationLine(true, 1).value(), "Export Location: Your Desktop");
    EXPECT_EQ(exportLocationLine(true, 2).value(), "Export Location: Custom Location");
    EXPECT_FALSE(exportLocationLine(true, -1).has_value());
    EXPECT_EQ(exportLocationLine(false, 1).value(), "You chose the save location");
    EXPECT_EQ(exportLocationLine(false, -1).value(), "You chose the save location");
}
