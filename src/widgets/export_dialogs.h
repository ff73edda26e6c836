#pragma once

// The two dialogs of an export, alike in every window that exports: the
// console's own save dialog (never the desktop's, whose modality would hold
// the protection alarm too) and the progress with its cancel button, both
// modal to the exporting window only.

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace vepe {

// A file type the save dialog offers: its filter text and the suffix a
// name without one gets.
using SaveFileType = std::pair<QString, QString>;

// Where to save: empty when the operator cancelled. fileName is suggested
// in the user's documents folder; the first of types is chosen.
inline QString askSavePath(QWidget *owner, const char *objectName, const QString &title, const QString &fileName,
                           const std::vector<SaveFileType> &types)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(owner, title, QDir(documents).filePath(fileName));
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const SaveFileType &type : types)
        filters << type.first;
    dialog.setNameFilters(filters);
    if (!types.empty())
        dialog.setDefaultSuffix(types.front().second);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, types](const QString &filter) {
        for (const SaveFileType &type : types) {
            if (type.first == filter)
                dialog.setDefaultSuffix(type.second);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The progress of an export: shown only when it lasts longer than a moment.
inline void prepareExportProgress(QProgressDialog &progress, const char *objectName, const QString &title)
{
    constexpr int kProgressDelayMs = 400;
    progress.setObjectName(QString::fromLatin1(objectName));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
}

} // namespace vepe
