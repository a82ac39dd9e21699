#pragma once
// The program's file dialogs: Qt's own on every desktop, kept above the popups (which stay on top
// themselves). The save dialog completes a typed name before it asks whether to replace a file
// of that name; a desktop's dialog would ask about the name as typed.

#include <QFileDialog>
#include <QSettings>

#include <functional>

// Where the program keeps what it remembers between runs, under the maker's and its own names.
inline QSettings programSettings()
{
    return QSettings(QStringLiteral("TELVA"), QStringLiteral("Settings"));
}

// The given folder while it exists; else the user's documents folder, or home.
QString existingFolderOr(const QString &folder);

class SaveFileDialog : public QFileDialog
{
public:
    // The name typed, completed for the name filter chosen (with the type's extension, say).
    using Completion = std::function<QString(const QString &fileName, const QString &nameFilter)>;

    SaveFileDialog(QWidget *parent, const QString &caption, const QStringList &nameFilters, Completion complete);

    // The name chosen, completed; empty when none is.
    QString chosenName() const;

protected:
    // Asked "No", the dialog stays open for another name.
    void accept() override;

private:
    Completion FComplete;
};

// Asks for an existing file to read, starting in folder. Empty when the user cancels.
QString askFileToOpen(QWidget *parent, const QString &caption, const QStringList &nameFilters, const QString &folder);
