// The main window's file commands: new, open, save, save as, the project's
// data, and the question before the current project is discarded.

#include "app/Main.h"

#include "app/ProjektData.h"
#include "lang/Languages.h"
#include "platform/base/Exception.h"
#include "platform/base/MemoryStream.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ListView.h"
#include "platform/win/Files.h"
#include "platform/win/MessageBox.h"
#include "project/Project.h"

#include <QString>

#include <string>
#include <string_view>

namespace {

// Looks up a translated string by key through the language list's GuardText.
std::string Text(std::string_view key) {
    return LanguageList->GuardText(key);
}

// A modal box with OK only, titled with the program title.
void ShowError(const std::string& message) {
    win::MessageBox(message, Text("IDS_PROGRAMTITLE"), win::MB_OK | win::MB_ICONEXCLAMATION);
}

std::filesystem::path PathOf(const QString& fileName) {
    return std::filesystem::path(fileName.toStdString());
}

QString TextOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

void TMainForm::FileNewExecute() {
    if (!QuerySaveChanges()) return;
    // An empty path gives an empty FileName, so the first Save of the new project goes through the
    // save dialog.
    ReplaceProject(std::make_unique<TProject>(), {});
    FillItemsList();
    UpdateCaption();
    UpdateActionStates();
}

void TMainForm::FileOpenExecute() {
    if (!QuerySaveChanges()) return;
    // A cancelled dialog leaves the project, list and caption untouched.
    if (!openDialog_->Execute()) return;
    const std::filesystem::path path = PathOf(openDialog_->FileName());
    try {
        MyMemoryStream stream;
        stream.LoadFromFile(path);
        // Rewinds after loading so that LoadFromStream reads from the start of the data.
        stream.SetPosition(0);
        // Loads into a separate project, so ReplaceProject runs only after a complete load and an
        // exception leaves `project_` and `projectPath_` as they were.
        auto pending = std::make_unique<TProject>();
        pending->LoadFromStream(stream);
        ReplaceProject(std::move(pending), path);
    } catch (const Exception& e) {
        // The pending project goes; the current one stays as it was.
        ShowError(e.Message());
    }
    // Refreshed after both a successful load and a failed one.
    FillItemsList();
    UpdateCaption();
    UpdateActionStates();
}

void TMainForm::SaveExecute() {
    SaveProject(false);
}

void TMainForm::FileSaveAsExecute() {
    SaveProject(true);
}

void TMainForm::FileExitExecute() {
    close();
}

void TMainForm::ProjectDataActionExecute() {
    {
        TProjektDataForm form(this, *project_);
        form.ShowModal();
    }
    // The project data dialog may have changed the project, and Save's state depends on
    // `Modified`.
    UpdateActionStates();
}

void TMainForm::SaveProject(bool saveAs) {
    // A project that has never been saved, with an empty FileName, takes the dialog even for plain
    // Save.
    if (saveAs || project_->FileName.empty()) {
        saveDialog_->SetFileName(TextOf(ProjectFilePath()));
        if (!saveDialog_->Execute()) return;
        projectPath_ = PathOf(saveDialog_->FileName());
        // `projectPath_` keeps the dialog's exact path, while FileName gets its text form;
        // ProjectFilePath prefers the exact path for as long as the two still match.
        project_->FileName = win::TextFromPath(projectPath_);
    } else {
        projectPath_ = ProjectFilePath();
    }
    // Writing the image clears Modified before the file exists; only a
    // committed file may leave it cleared.
    try {
        MyMemoryStream stream;
        project_->SaveToStream(stream);
        stream.SaveToFile(projectPath_);
    } catch (const Exception& e) {
        // Keeps Save enabled and makes QuerySaveChanges treat the project as unsaved.
        project_->Modified = true;
        ShowError(e.Message());
    } catch (...) {
        project_->Modified = true;
        // Any other exception also restores the flag, then propagates unchanged.
        throw;
    }
    // Also runs after a reported error, so the caption and actions match the project's state.
    UpdateCaption();
    UpdateActionStates();
}

// True when the caller may discard the current project.
bool TMainForm::QuerySaveChanges() {
    if (!project_->Modified) return true;
    // Anything other than Yes or No, including Cancel, falls to default and keeps the project.
    switch (win::MessageBox(Text("IDS_SAVEQUESTION"), Text("IDS_PROGRAMTITLE"), win::MB_YESNOCANCEL | win::MB_ICONQUESTION)) {
        case win::IDYES:
            SaveProject(false);
            // A cancelled save dialog or a failed save keeps the project.
            return !project_->Modified;
        case win::IDNO:
            return true;
        default:
            return false;
    }
}

// Returns `projectPath_` while its text form still equals FileName; once FileName differs, the
// path is rebuilt from FileName instead.
std::filesystem::path TMainForm::ProjectFilePath() const {
    // The dialog's path keeps characters that Windows-1250 lacks.
    if (win::TextFromPath(projectPath_) == project_->FileName) return projectPath_;
    return win::PathFromText(project_->FileName);
}

void TMainForm::ReplaceProject(std::unique_ptr<TProject> project, const std::filesystem::path& path) {
    project_ = std::move(project);
    projectPath_ = path;
    // Sets FileName from the same path, so ProjectFilePath returns `projectPath_` right after a
    // New or Open.
    project_->FileName = path.empty() ? std::string() : win::TextFromPath(path);
}
