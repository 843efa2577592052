#include "report/PrinterOutput.h"

#include "platform/base/Printer.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

TSaveDialog* CreatePdfDialog(QObject* owner) {
    auto* dialog = new TSaveDialog(owner);
    dialog->setObjectName(QStringLiteral("PdfDialog"));
    dialog->SetFilter(QStringLiteral("PDF dokumentum (*.pdf)|*.pdf"));
    dialog->SetTitle(QStringLiteral("Nyomtatás PDF fájlba"));
    dialog->SetDefaultExt(QStringLiteral("pdf"));
    dialog->SetOverwritePrompt(true);
    return dialog;
}

bool ChoosePrinterOutput(TPrinter& printer, TSaveDialog& dialog, const std::string& projectFile) {
    if (!printer.NeedsOutputFile()) return true;
    if (projectFile.empty()) {
        // A new project has no folder yet: the user's documents are the
        // place, or the home folder where there is no documents folder.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        dialog.SetInitialDir(QDir(documents).exists() ? documents : QDir::homePath());
        dialog.SetFileName(QString());
    } else {
        // Windows paths may come with backslashes: the name is what follows the last one.
        const QString path = ToQString(projectFile);
        const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        dialog.SetInitialDir(path.left(cut > 0 ? cut : cut + 1));
        dialog.SetFileName(QFileInfo(path.mid(cut + 1)).completeBaseName() + QStringLiteral(".pdf"));
    }
    if (!dialog.Execute()) return false;
    printer.SetOutputFile(dialog.FileName().toStdString());
    return true;
}
