#include "platform/Environment.h"

#include "platform/Form.h"
#include "platform/GestoreFinestre.h"
#include "platform/SorveglianzaStampa.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cups/cups.h>

#include <atomic>
#include <memory>
#include <thread>

namespace platform {

namespace {
DesktopEnvironment& desktop()
{
    static DesktopEnvironment instance;
    return instance;
}
Environment* current = nullptr;
} // namespace

Environment& env() { return current ? *current : desktop(); }
void setEnvironment(Environment* e) { current = e; }

MsgAnswer DesktopEnvironment::messageBox(QWidget* parent, MsgKind kind, const QString& text)
{
    QMessageBox box(ProprietarioDialogo(parent));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QString title;
    switch (kind) {
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); title = QStringLiteral("Avviso"); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); title = QStringLiteral("Errore"); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); title = QStringLiteral("Informazione"); break;
    case MsgKind::Confirmation:
    case MsgKind::DiscardConfirmation: box.setIcon(QMessageBox::Question); title = QStringLiteral("Conferma"); break;
    case MsgKind::Plain: title = QStringLiteral("Tarvolo"); break;
    }
    box.setWindowTitle(title);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (kind == MsgKind::Confirmation || kind == MsgKind::DiscardConfirmation) {
        yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Esc and the window's close button press the escape button. An ordinary question
        // goes on as Yes does (only No stops the caller); one whose Yes loses data stops.
        box.setEscapeButton(kind == MsgKind::DiscardConfirmation ? no : yes);
    } else if (kind == MsgKind::Plain) {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
    }
    // A message box is a dialog like the program's own: no minimise or maximise where
    // the window manager decides that by the window's type.
    if (GestoreIgnoraPulsantiMotif()) {
        box.winId();
        ImpostaSenzaRiduzione(box.windowHandle(), true);
    }
    box.exec();
    auto* clicked = box.clickedButton();
    if (clicked == nullptr)
        return MsgAnswer::Closed;
    if (clicked == yes)
        return MsgAnswer::Yes;
    if (clicked == no)
        return MsgAnswer::No;
    if (clicked == cancel)
        return MsgAnswer::Cancel;
    return MsgAnswer::Ok;
}

QString DesktopEnvironment::openFileName(QWidget* parent, const QString& caption,
                                         const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(ProprietarioDialogo(parent), caption, folder, filter);
}

void DesktopEnvironment::runModal(TForm* form)
{
    QEventLoop loop;
    auto connection = QObject::connect(form, &TForm::closed, &loop, &QEventLoop::quit);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    if (form->isVisible())
        loop.exec();
    QObject::disconnect(connection);
}

void DesktopEnvironment::openUrl(const QUrl& url, std::function<void()> fallito)
{
    // The desktop's opener tells "no program for this" only by its exit status, after
    // it has started (which is all QDesktopServices reports). It is watched without
    // waiting, as it may last while the viewer stays open; it has no parent, so the
    // program's end does not take an open viewer with it.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            fallito();
        return;
    }
    auto* p = new QProcess();
    p->setProgram(opener);
    p->setArguments({url.isLocalFile() ? url.toLocalFile() : QString::fromUtf8(url.toEncoded())});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, fallito](int codice, QProcess::ExitStatus stato) {
        if (stato != QProcess::NormalExit || codice != 0)
            fallito();
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, fallito](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        fallito();
        p->deleteLater();
    });
    p->start();
}

bool DesktopEnvironment::printDialog(QPrinter* printer, QWidget* parent, const QString& file)
{
    // Qt may have made a new connection since.
    SorveglianzaStampa::disegnaDuranteAttese();
    QPrintDialog dialog(printer, ProprietarioDialogo(parent));
    // Its queries found the print system not answering: the caller tells it.
    if (SorveglianzaStampa::nonRisponde())
        return false;
    // Qt's free list of pages refuses every entry with an English message; the range
    // "da ... a" beside it stays.
    for (const char* nome : {"pagesRadioButton", "pagesLineEdit"})
        if (auto* w = dialog.findChild<QWidget*>(QLatin1String(nome)))
            w->hide();
    // Qt offers a file in the home folder when a printer is there; the chosen printer
    // stays chosen.
    if (auto* nome = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        nome->setText(file);
    // A print system that stops answering while the dialog is open (a printer chosen,
    // its properties) closes it.
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, &dialog, [&dialog] {
        if (SorveglianzaStampa::nonRisponde())
            dialog.reject();
    });
    controllo.start(100);
    return dialog.exec() == QDialog::Accepted && !SorveglianzaStampa::nonRisponde();
}

// Asked on a thread of its own: a print server that takes the connection and never
// answers holds libcups for minutes. The thread is left to end on its own; the window
// thread waits a bounded time, drawing its windows but taking no input meanwhile.
PrinterState DesktopEnvironment::printerState()
{
    enum : int { Attesa, Nessuna, Presenti };
    auto risposta = std::make_shared<std::atomic<int>>(Attesa);
    // libcups keeps its server per thread: the one Qt's printing uses here, with its port.
    QByteArray server(cupsServer());
    if (!server.startsWith('/'))
        server += ':' + QByteArray::number(ippPort());
    std::thread([risposta, server] {
        cupsSetServer(server.constData());
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cupsFreeDests(n, dests);
        risposta->store(n > 0 ? Presenti : Nessuna);
    }).detach();
    QElapsedTimer trascorso;
    trascorso.start();
    QEventLoop attesa;
    QTimer controllo;
    QObject::connect(&controllo, &QTimer::timeout, &attesa, [&] {
        if (risposta->load() != Attesa || trascorso.elapsed() >= printSystemWait)
            attesa.quit();
    });
    controllo.start(10);
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    switch (risposta->load()) {
    case Presenti: return PrinterState::Available;
    case Nessuna: return PrinterState::None;
    default: return PrinterState::NoAnswer;
    }
}

// Qt's print engine hands the job to CUPS and drops the answer; the answer stays in
// libcups as the last request's status, which a refusal or a lost server sets.
QString DesktopEnvironment::printJobRefusal()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    const char* reason = cupsLastErrorString();
    return reason && *reason ? QString::fromUtf8(reason) : QString::fromLatin1(ippErrorString(cupsLastError()));
}

QDateTime DesktopEnvironment::now() { return QDateTime::currentDateTime(); }

QString DesktopEnvironment::programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void DesktopEnvironment::terminate() { QCoreApplication::quit(); }

} // namespace platform
