#pragma once
// Everything that would stop a headless run goes through this one interface:
// message boxes, file dialogs, modal showing, shell opening, printing, the clock,
// the program folder and the end of the program. The real implementation talks to
// the desktop; tests install a scripted one (tests/support).

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;
class QPrinter;
class TForm;

namespace platform {

// Confirmation: Esc and the box's close button answer as "Sì". DiscardConfirmation: a
// question whose "Sì" throws away what the user typed or another workstation's change;
// Esc and closing the box answer "No".
enum class MsgKind { Warning, Error, Information, Confirmation, DiscardConfirmation, Plain };
enum class MsgAnswer { Ok, Cancel, Yes, No, Closed };
// What the print system said when asked for its printers.
enum class PrinterState { Available, None, NoAnswer };

class Environment {
public:
    virtual ~Environment() = default;

    // Shows a modal message box with plain text; returns the button pressed.
    virtual MsgAnswer messageBox(QWidget* parent, MsgKind kind, const QString& text) = 0;
    // Returns the chosen file's full path, or an empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& folder, const QString& filter) = 0;
    // Shows the form modally and returns when it has closed.
    virtual void runModal(TForm* form) = 0;
    // Hands a file or link to the desktop's associated program. No shell involved.
    // `fallito` runs when nothing could open it (no opener installed, no associated
    // program): at once, or later when the desktop's opener ends with a failure.
    virtual void openUrl(const QUrl& url, std::function<void()> fallito) = 0;
    // Lets the user choose and set up a printer; false when cancelled. `file`: the PDF the
    // dialog offers for printing to a file, whichever destination it has chosen.
    virtual bool printDialog(QPrinter* printer, QWidget* parent, const QString& file) = 0;
    // Whether the print system offers any printer at all; NoAnswer when it did not
    // answer within a few seconds. Ask before anything else of Qt's printing touches
    // the print system, which would wait on the window thread for minutes.
    virtual PrinterState printerState() = 0;
    // Asked right after a job was handed to a printer: the print system's reason when it
    // refused the job or could not be reached; empty when it took the job.
    virtual QString printJobRefusal() = 0;
    virtual QDateTime now() = 0;
    // The folder of the executable, with a trailing '/'.
    virtual QString programFolder() = 0;
    // Ends the program (the application's message loop).
    virtual void terminate() = 0;
};

Environment& env();
// Installs a replacement (tests); nullptr restores the real one. Not owned.
void setEnvironment(Environment* e);

class DesktopEnvironment : public Environment {
public:
    MsgAnswer messageBox(QWidget* parent, MsgKind kind, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    void runModal(TForm* form) override;
    void openUrl(const QUrl& url, std::function<void()> fallito) override;
    bool printDialog(QPrinter* printer, QWidget* parent, const QString& file) override;
    PrinterState printerState() override;
    QString printJobRefusal() override;
    QDateTime now() override;
    QString programFolder() override;
    void terminate() override;

    // How long printerState() waits for the print system, in milliseconds.
    int printSystemWait = 5000;
};

} // namespace platform
