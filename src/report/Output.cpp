#include "report/Output.h"

#include "report/Metrics.h"
#include "report/Preview.h"

#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SorveglianzaStampa.h"

#include "common/FileSicuro.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QFont screenFont(const Font& f, QPaintDevice* device, double pxPerMm)
{
    QFont q(isFixedPitch(f) ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    q.setBold(f.bold);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Point size such that the device draws the font at its real height on the paper.
    const double dpi = device ? device->logicalDpiY() : 96.0;
    q.setPointSizeF(std::max(0.1, f.sizePt * pxPerMm * 25.4 / dpi));
    return q;
}

QPageLayout layoutOf(const PreparedPage& page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Full-page mode, set with every layout: a layout in the normal mode would put the
// page's origin at the corner of the printer's printable area, shifting the whole
// document by the driver's margins. A device that still refuses the layout gets at
// least the paper and its orientation.
void applyLayout(QPagedPaintDevice& device, const PreparedPage& page)
{
    QPageLayout l = layoutOf(page);
    l.setMode(QPageLayout::FullPageMode);
    if (!device.setPageLayout(l)) {
        device.setPageSize(l.pageSize());
        device.setPageOrientation(l.orientation());
    }
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
}

// Paints pages first..last (1-based) at `dpi` dots per inch; false when the device
// refused a page.
bool paintPages(QPagedPaintDevice& device, int dpi, const PreparedReport& r, int first, int last)
{
    applyLayout(device, r.pages[size_t(first - 1)]);
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int n = first; n <= last; ++n) {
        const PreparedPage& page = r.pages[size_t(n - 1)];
        if (n > first) {
            applyLayout(device, page);
            if (!device.newPage())
                return false;
        }
        paintPage(p, page, dpi / 25.4);
    }
    return p.end();
}

} // namespace

PreparedReport prepare(const Report& r) { return r.prepare(platform::env().now()); }

void paintPage(QPainter& p, const PreparedPage& page, double s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto R = [s](const QRectF& r) {
        return QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s);
    };
    for (const Item& it : page.items) {
        switch (it.kind) {
        case ItemKind::Fill:
            p.fillRect(R(it.rect), it.colour);
            break;
        case ItemKind::Line:
            p.setPen(QPen(it.colour, std::max(it.lineWidth * s, 0.5), Qt::SolidLine, Qt::SquareCap));
            p.drawLine(it.rect.topLeft() * s, it.rect.bottomRight() * s);
            break;
        case ItemKind::Text:
            p.save();
            p.setClipRect(R(it.rect));
            p.setFont(screenFont(it.font, p.device(), s));
            p.setPen(it.colour);
            p.drawText(it.origin * s, it.text);
            p.restore();
            break;
        case ItemKind::Image:
            p.drawImage(R(it.rect), it.image);
            break;
        }
    }
    p.restore();
}

bool exportPdf(const PreparedReport& r, const PdfSettings& s, const QString& fileName,
               QWidget* owner)
{
    if (writePdf(r, s, fileName))
        return true;
    const QString tipo = NonFileOrdinario(fileName);
    Errore(QStringLiteral("Attenzione: impossibile scrivere il file PDF \"%1\".\r\n\r\n%2")
               .arg(QDir::toNativeSeparators(fileName),
                    tipo.isEmpty() ? QStringLiteral("Il file potrebbe essere aperto in un altro programma oppure "
                                                    "mancano i privilegi di scrittura nella cartella.")
                                   : QStringLiteral("Quel nome non indica un file ordinario ma %1: non \u00E8 "
                                                    "stato sostituito.")
                                         .arg(tipo)),
           owner);
    return false;
}

bool print(const PreparedReport& r, QWidget* owner, bool* cancelled, const QString& pdfButton)
{
    if (cancelled)
        *cancelled = false;
    if (r.pages.empty())
        return false;
    const QString pulsante =
        pdfButton.isEmpty() ? QString() : QStringLiteral("il pulsante \"%1\"").arg(pdfButton);
    // Every call into the print system from here on, Qt's included, is watched.
    platform::SorveglianzaStampa sorveglianza;
    auto nonRisponde = [&] {
        QString testo = QStringLiteral("Attenzione: il sistema di stampa non risponde e il documento "
                                       "non può essere stampato.\r\n\r\n"
                                       "Verificare che il servizio di stampa sia in funzione e riprovare.");
        if (!pulsante.isEmpty())
            testo += QStringLiteral("\r\n\r\nPer salvare il documento in un file usare ") + pulsante + QLatin1Char('.');
        Avviso(testo, owner);
        return false;
    };
    // Nothing of Qt's printing may run before this: it would ask the print system again,
    // on the window thread.
    const platform::PrinterState stato = platform::env().printerState();
    if (stato == platform::PrinterState::NoAnswer)
        return nonRisponde();
    platform::SorveglianzaStampa::disegnaDuranteAttese();
    if (stato == platform::PrinterState::None) {
        const QString testo = QStringLiteral("Attenzione: non è disponibile nessuna stampante.\r\n\r\n"
                                             "Per salvare il documento in un file usare ")
                            + (pulsante.isEmpty() ? QString() : pulsante + QStringLiteral(" oppure "))
                            + QStringLiteral("la stampa su file nella finestra di stampa.");
        if (platform::env().messageBox(owner, platform::MsgKind::Warning, testo) != platform::MsgAnswer::Ok) {
            if (cancelled)
                *cancelled = true;
            return false;
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    applyLayout(printer, r.pages.front());
    printer.setDocName(r.name);
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
    if (platform::SorveglianzaStampa::nonRisponde())
        return nonRisponde();
    // Printing to a file writes where every other output goes, printers or not; without
    // a printer the file is the dialog's only choice.
    QString nome = r.name.isEmpty() ? QStringLiteral("Documento") : r.name;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString offerto = platform::env().programFolder() + nome + QStringLiteral(".pdf");
    if (stato == platform::PrinterState::None)
        printer.setOutputFileName(offerto);
    if (!platform::env().printDialog(&printer, owner, offerto)) {
        if (platform::SorveglianzaStampa::nonRisponde())
            return nonRisponde();
        if (cancelled)
            *cancelled = true;
        return false;
    }

    auto failed = [&] {
        // Printing to a file has no printer to name.
        const QString check =
            printer.outputFileName().isEmpty()
                ? QStringLiteral("la stampante \"%1\" sia accesa e disponibile.").arg(printer.printerName())
                : QStringLiteral("il file \"%1\" si possa scrivere.")
                      .arg(QDir::toNativeSeparators(printer.outputFileName()));
        Errore(QStringLiteral("Attenzione: la stampa del documento \"%1\" non è riuscita.\r\n\r\n"
                              "Verificare che %2")
                   .arg(r.name, check),
               owner);
        return false;
    };

    // Only the pages the dialog asked for (all when no range was chosen).
    int first = 1, last = int(r.pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last) {
        const int n = int(r.pages.size());
        Avviso(QStringLiteral("Attenzione: il documento \"%1\" ha %2 %3: le pagine scelte (da %4 a %5) "
                              "non ne contengono nessuna.")
                   .arg(r.name, QString::number(n),
                        n == 1 ? QStringLiteral("pagina") : QStringLiteral("pagine"),
                        QString::number(printer.fromPage()), QString::number(printer.toPage())),
               owner);
        return false;
    }
    // A print to a file is made in memory and written by the checked write: a full
    // disk then leaves no broken file behind and is reported, never taken for printed.
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        if (!paintPages(pdf, printer.resolution(), r, first, last)
            || !ScriviFileSicuro(file, buffer.data()))
            return failed();
        return true;
    }
    if (!paintPages(printer, printer.resolution(), r, first, last) || printer.printerState() == QPrinter::Error
        || !platform::env().printJobRefusal().isEmpty())
        return platform::SorveglianzaStampa::nonRisponde() ? nonRisponde() : failed();
    // A job handed over while the print server was judged not answering was not taken.
    if (platform::SorveglianzaStampa::nonRisponde())
        return nonRisponde();
    return true;
}

void preview(const PreparedReport& r, QWidget* owner)
{
    TfrmAnteprima frm(r, owner);
    frm.setWindowState(Qt::WindowMaximized);
    frm.ShowModal();
}

} // namespace report
