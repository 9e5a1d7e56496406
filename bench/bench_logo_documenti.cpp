// Opening a quote's PDF window, which reads "Logo.bmp" each time it is shown: with the
// logo taken from a 24 MP phone photo (6000 x 4000 JPEG) through the logo dialog, and
// with the built-in logo stored the same way. The photo's logo should cost no more
// than 1.5x the built-in one. Also shown: the first opening after the photo's logo was
// stored, when the picture is decoded (each iteration touches the file).
//
// Then, each in a process of its own, the memory and time of reading as a logo: a PNG
// of 10000 x 10000 pixels at 16 bits per channel, interlaced (refused from its header:
// it should take less than 300 MiB more at the peak than reading a small picture), and
// a 200 MP phone photo of 16320 x 12240 pixels, taken at the logo's size; the logo
// dialog's peak with a GIF whose small picture lies on a large screen, a 30 MP PNG and a
// bitmap whose header names 300 colours (each under 300 MiB); and, kind by kind, what
// reading a picture near the limit was reckoned to take against the peak measured (the
// README's table). `--solo-letture` runs only these.

#include "DatiMagazzino.h"
#include "Rapporti.h"

#include "quote_documents/Crea_PDF_Prev_PB.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace {

// The benchmarks' environment, with the file the logo dialog's browse button gets.
class Ambiente : public BenchEnvironment {
public:
    QString scelto;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return scelto; }
};

Ambiente* ambiente = nullptr;
QString radice;

// A photo-like picture: smooth gradients with some detail, as a camera's JPEG holds.
QImage foto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x30, 0x60, 0xA0));
    g.setColorAt(1, QColor(0xE0, 0xC0, 0x80));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 40));
    for (int i = 0; i < 20; ++i)
        p.drawEllipse(QPoint(w * (i + 1) / 22, h / 2), w / 30, h / 5);
    return img;
}

// The program folder whose "Logo.bmp" the logo dialog wrote: from the photo, or the built-in one.
void usaLogo(bool daFoto)
{
    ambiente->folder = radice + (daFoto ? QStringLiteral("/foto/") : QStringLiteral("/predefinito/"));
    if (QFile::exists(ambiente->folder + QStringLiteral("Logo.bmp")))
        return;
    QDir().mkpath(ambiente->folder);
    auto* d = new TfrmLogo();
    if (daFoto) {
        ambiente->scelto = radice + QStringLiteral("/foto.jpg");
        if (!foto(6000, 4000).save(ambiente->scelto, "JPEG", 90))
            qFatal("cannot write the photo");
        d->btnSfogliaClick();
    } else {
        d->imgEuroClick();
    }
    d->btnApplicaClick();
    delete d;
    const QImage logo = LogoDocumenti();
    std::printf("Logo.bmp %s: %d x %d, %lld bytes\n", daFoto ? "from the photo" : "built-in", logo.width(),
                logo.height(), QFileInfo(ambiente->folder + QStringLiteral("Logo.bmp")).size());
}

void BM_AperturaPdfPreventivo(benchmark::State& state)
{
    usaLogo(state.range(0) != 0);
    const bool nuovo = state.range(0) == 2;
    QFile file(ambiente->folder + QStringLiteral("Logo.bmp"));
    if (nuovo && !file.open(QIODevice::ReadWrite))
        state.SkipWithError("cannot open Logo.bmp");
    qint64 n = 0;
    for (auto _ : state) {
        if (nuovo) {
            state.PauseTiming();
            file.setFileTime(QDateTime::currentDateTime().addSecs(++n), QFileDevice::FileModificationTime);
            state.ResumeTiming();
        }
        auto* w = new TfrmCrea_PDF_Prev_PB();
        w->show(); // reads the logo
        w->Close();
        delete w;
    }
}

// A big-endian 32-bit number, as PNG stores them.
void be32(QByteArray& b, quint32 n)
{
    for (int s = 24; s >= 0; s -= 8)
        b += char(n >> s);
}

QByteArray pezzoPng(const char* tipo, const QByteArray& dati)
{
    QByteArray b;
    be32(b, quint32(dati.size()));
    const QByteArray corpo = QByteArray(tipo, 4) + dati;
    b += corpo;
    be32(b, quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size()))));
    return b;
}

// A PNG of w x h pixels, all zero (black, or the palette's first colour): the zero bytes
// of its rows (of its seven passes when interlaced), each with its filter byte, compressed
// as one stream a megabyte at a time, each piece of output a data chunk of its own. With a
// transparent colour (a tRNS chunk) when asked.
bool scriviPng(const QString& file, quint32 w, quint32 h, int bit, int colore, bool interlacciata,
               bool trasparente = false)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    static const int passi[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const int unico[1][4] = {{0, 0, 1, 1}};
    const int canali = colore == 2 ? 3 : colore == 4 ? 2 : colore == 6 ? 4 : 1;
    quint64 zeri = 0;
    for (const auto& p : interlacciata ? std::span<const int[4]>(passi) : std::span<const int[4]>(unico)) {
        const quint64 larghi = (w - p[0] + p[2] - 1) / p[2], alti = (h - p[1] + p[3] - 1) / p[3];
        if (larghi && alti)
            zeri += alti * (1 + (larghi * canali * bit + 7) / 8);
    }
    QByteArray ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    const char resto[] = {char(bit), char(colore), 0, 0, char(interlacciata)};
    f.write(QByteArray("\x89PNG\r\n\x1A\n", 8) + pezzoPng("IHDR", ihdr + QByteArray(resto, sizeof resto)));
    if (colore == 3) {
        QByteArray tavolozza;
        for (int i = 0; i < (1 << bit); ++i)
            tavolozza += QByteArray(3, char(i * 255 / ((1 << bit) - 1)));
        f.write(pezzoPng("PLTE", tavolozza));
    }
    if (trasparente)
        f.write(pezzoPng("tRNS", QByteArray(colore == 2 ? 6 : colore == 3 ? 1 : 2, '\0')));
    z_stream z {};
    deflateInit(&z, 6);
    std::vector<Bytef> dentro(1 << 20, 0), fuori(1 << 20);
    for (bool fine = false; !fine;) {
        const quint64 n = std::min<quint64>(zeri, dentro.size());
        zeri -= n;
        z.next_in = dentro.data();
        z.avail_in = uInt(n);
        fine = zeri == 0;
        do {
            z.next_out = fuori.data();
            z.avail_out = uInt(fuori.size());
            deflate(&z, fine ? Z_FINISH : Z_NO_FLUSH);
            if (z.avail_out < fuori.size())
                f.write(pezzoPng("IDAT", QByteArray(reinterpret_cast<const char*>(fuori.data()),
                                                    qsizetype(fuori.size() - z.avail_out))));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    f.write(pezzoPng("IEND", {}));
    return f.flush();
}

void le16(QByteArray& b, quint32 n) { b += char(n & 255), b += char(n >> 8 & 255); }
void le32(QByteArray& b, quint32 n) { le16(b, n & 0xFFFF), le16(b, n >> 16); }

// A bitmap of w x h pixels of stripes, a row at a time: 1 to 32 bits a pixel, 8-bit ones
// compressed as runs when asked, 32-bit ones with an alpha mask (a version 4 header) when
// asked.
bool scriviBmp(const QString& file, int w, int h, int bit, bool rle = false, bool alfa = false)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const int colori = bit <= 8 ? 1 << bit : 0, intestazione = alfa ? 108 : 40;
    const qint64 riga = (qint64(w) * bit + 31) / 32 * 4;
    QByteArray runs; // a row of runs of 255 pixels, then the end of the row
    for (int x = 0; rle && x < w; x += 255)
        runs += char(std::min(255, w - x)), runs += char(x / 255 & 1);
    runs += QByteArray(2, '\0');
    const qint64 pixel = rle ? runs.size() * qint64(h) + 2 : riga * h;
    const quint32 inizio = 14 + intestazione + colori * 4;
    QByteArray b("BM");
    le32(b, quint32(std::min<qint64>(inizio + pixel, 0xFFFFFFFF)));
    le32(b, 0);
    le32(b, inizio);
    le32(b, intestazione);
    le32(b, quint32(w));
    le32(b, quint32(h));
    le16(b, 1);
    le16(b, quint32(bit));
    le32(b, rle ? 1 : alfa ? 3 : 0);
    le32(b, quint32(std::min<qint64>(pixel, 0xFFFFFFFF)));
    le32(b, 2835);
    le32(b, 2835);
    le32(b, quint32(colori));
    le32(b, 0);
    if (alfa) {
        for (quint32 m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x73524742u})
            le32(b, m);
        b += QByteArray(108 - 60, '\0');
    }
    for (int i = 0; i < colori; ++i)
        le32(b, quint32(i * 255 / (colori - 1)) * 0x010101u);
    f.write(b);
    QByteArray righe;
    for (int y = 0; y < h; ++y) {
        if (rle) {
            righe += runs;
        } else {
            QByteArray r(riga, '\0');
            for (qint64 x = 0; x < riga; ++x)
                r[x] = char((x / 32 + y / 32) & 1 ? 0x33 : 0xCC);
            righe += r;
        }
        if (righe.size() > (1 << 20) || y == h - 1) {
            f.write(righe);
            righe.clear();
        }
    }
    if (rle)
        f.write(QByteArray("\x00\x01", 2));
    return f.flush();
}

// A GIF whose first picture, of w x h pixels of two colours, covers its screen (or lies
// at its corner when the screen is larger), with a transparent colour when asked. Its
// codes are stored 9 bits each with the table cleared before it would grow.
bool scriviGif(const QString& file, int w, int h, bool trasparente, QSize schermo = QSize())
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!schermo.isValid())
        schermo = QSize(w, h);
    QByteArray g("GIF89a");
    le16(g, quint32(schermo.width()));
    le16(g, quint32(schermo.height()));
    g += QByteArray("\xF7\x00\x00", 3);
    for (int i = 0; i < 256; ++i)
        g += char(i), g += char(255 - i), g += char(i / 2);
    if (trasparente)
        g += QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    g += char(0x2C);
    le32(g, 0);
    le16(g, quint32(w));
    le16(g, quint32(h));
    g += QByteArray("\x00\x08", 2);
    f.write(g);
    QByteArray codici, blocchi;
    quint32 accumulo = 0;
    int bit = 0, n = 0;
    const auto metti = [&](int codice) {
        accumulo |= quint32(codice) << bit;
        for (bit += 9; bit >= 8; bit -= 8, accumulo >>= 8)
            codici += char(accumulo & 255);
    };
    const auto versa = [&](bool tutto) {
        qsizetype i = 0;
        for (; codici.size() - i >= 255 || (tutto && i < codici.size()); i += 255) {
            const QByteArray parte = codici.mid(i, 255);
            blocchi += char(parte.size()) + parte;
        }
        codici.remove(0, i);
        f.write(blocchi);
        blocchi.clear();
    };
    metti(256);
    for (qint64 i = 0, tutti = qint64(w) * h; i < tutti; ++i, ++n) {
        if (n == 254)
            metti(256), n = 0;
        metti(int(i / 64 & 1) + 1);
        if (codici.size() > (1 << 20))
            versa(false);
    }
    metti(257);
    if (bit)
        codici += char(accumulo & 255);
    versa(true);
    f.write(QByteArray("\x00\x3B", 2));
    return f.flush();
}

// How a JPEG's data is stored.
enum class Scansioni { Una, Progressiva, UnaPerComponente };

// A JPEG of w x h pixels written a row at a time: a phone-like photo, or stripes of
// 1 (grey), 3 (colour, halved in both directions unless `piena`) or 4 (CMYK) components.
bool scriviJpeg(const QString& file, int w, int h, int componenti = 3, Scansioni scansioni = Scansioni::Una,
                bool piena = false, bool foto = true)
{
    FILE* f = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct c {};
    jpeg_error_mgr errori {};
    c.err = jpeg_std_error(&errori);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = componenti;
    c.in_color_space = componenti == 1 ? JCS_GRAYSCALE : componenti == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, foto ? 85 : 30, TRUE);
    if (piena)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    static jpeg_scan_info una[4];
    if (scansioni == Scansioni::Progressiva)
        jpeg_simple_progression(&c);
    if (scansioni == Scansioni::UnaPerComponente) {
        for (int i = 0; i < c.num_components; ++i)
            una[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
        c.scan_info = una;
        c.num_scans = c.num_components;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> riga(size_t(w) * componenti);
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < componenti; ++k)
                riga[size_t(x) * componenti + k] =
                    foto ? uchar(k == 0 ? x * 255 / w : k == 1 ? y * 255 / h : (x ^ y) & 0x40 ? 200 : 90)
                         : uchar((x / 40 + y / 40) & 1 ? 60 : 200);
        JSAMPROW r = riga.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

// The peak of this program's own memory, in KiB: getrusage would count the parent's,
// which the kernel carries over the exec.
long piccoKiB()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (stato.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : stato.readAll().split('\n'))
            if (riga.startsWith("VmHWM:"))
                return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Reads `file` as a logo in a process of its own (or, with `dialogo`, takes it through the
// logo dialog and applies it): its peak resident memory in KiB, the time taken, the logo's
// size, what reading it was reckoned to take.
struct Lettura {
    long piccoKiB = 0;
    double secondi = 0;
    QString esito;
    qint64 reckoned = 0;
};

Lettura leggiAParte(const QString& file, bool dialogo = false)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QLatin1String(dialogo ? "--dialogo" : "--leggi"), file});
    p.waitForFinished(600000);
    const QStringList campi = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (campi.size() != 4)
        qFatal("the reading process gave no answer");
    return {campi[0].toLong(), campi[1].toDouble(), campi[2], campi[3].toLongLong()};
}

// Writes a picture of each kind at the sizes given and reads each in a process of its
// own: the reckoning against the peak measured over reading a small picture of the same
// kind. One line of the README's table each.
void tabella()
{
    using Scrivi = std::function<bool(const QString&, int, int)>;
    const auto png = [](int bit, int colore, bool interlacciata, bool trasparente = false) -> Scrivi {
        return [=](const QString& f, int w, int h) { return scriviPng(f, w, h, bit, colore, interlacciata, trasparente); };
    };
    const auto bmp = [](int bit, bool rle = false, bool alfa = false) -> Scrivi {
        return [=](const QString& f, int w, int h) { return scriviBmp(f, w, h, bit, rle, alfa); };
    };
    const auto gif = [](bool trasparente) -> Scrivi {
        return [=](const QString& f, int w, int h) { return scriviGif(f, w, h, trasparente); };
    };
    const auto jpeg = [](int componenti, Scansioni s, bool piena = false) -> Scrivi {
        return [=](const QString& f, int w, int h) { return scriviJpeg(f, w, h, componenti, s, piena, false); };
    };
    struct Caso {
        QString genere; // the kind: its small picture is the measure's base
        Scrivi scrivi;
        QSize dimensione;
    };
    QList<Caso> casi = {
        {"PNG 8-bit RGB", png(8, 2, false), QSize(6720, 4480)},
        {"PNG 8-bit RGB", png(8, 2, false), QSize(12000, 8000)},
        {"PNG 8-bit RGBA", png(8, 6, false), QSize(6720, 4480)},
        {"PNG 8-bit RGB, interlaced", png(8, 2, true), QSize(9000, 6800)},
        {"PNG 8-bit RGBA, interlaced", png(8, 6, true), QSize(6300, 4700)},
        {"PNG 8-bit RGB with tRNS, interlaced", png(8, 2, true, true), QSize(6300, 4700)},
        {"PNG 8-bit grey", png(8, 0, false), QSize(7500, 5600)},
        {"PNG 8-bit grey, interlaced", png(8, 0, true), QSize(7500, 5600)},
        {"PNG 8-bit palette", png(8, 3, false), QSize(7500, 5600)},
        {"PNG 4-bit palette", png(4, 3, false), QSize(7500, 5600)},
        {"PNG 1-bit grey", png(1, 0, false), QSize(8800, 6600)},
        {"PNG 16-bit RGB", png(16, 2, false), QSize(6300, 4700)},
        {"PNG 16-bit RGB, interlaced", png(16, 2, true), QSize(6300, 4700)},
        {"PNG 16-bit grey", png(16, 0, false), QSize(5200, 3900)},
        {"PNG 16-bit grey, interlaced", png(16, 0, true), QSize(5200, 3900)},
        {"PNG 16-bit grey with tRNS", png(16, 0, false, true), QSize(4500, 3350)},
        {"PNG 16-bit RGBA", png(16, 6, false), QSize(4500, 3350)},
        {"PNG 16-bit RGBA, interlaced", png(16, 6, true), QSize(4500, 3350)},
        {"BMP 24-bit", bmp(24), QSize(6000, 5000)},
        {"BMP 24-bit", bmp(24), QSize(9000, 6800)},
        {"BMP 32-bit", bmp(32), QSize(9000, 6800)},
        {"BMP 16-bit", bmp(16), QSize(9000, 6800)},
        {"BMP 32-bit with alpha", bmp(32, false, true), QSize(6300, 4700)},
        {"BMP 8-bit", bmp(8), QSize(7500, 5600)},
        {"BMP 8-bit RLE", bmp(8, true), QSize(7500, 5600)},
        {"BMP 4-bit", bmp(4), QSize(7500, 5600)},
        {"BMP 1-bit", bmp(1), QSize(8800, 6600)},
        {"GIF", gif(false), QSize(9000, 6800)},
        {"GIF, transparent", gif(true), QSize(6300, 4700)},
    };
    casi += QList<Caso> {
        {"JPEG grey, baseline, 1/5", jpeg(1, Scansioni::Una), QSize(9100, 4500)},
        {"JPEG grey, progressive, 1/8", jpeg(1, Scansioni::Progressiva), QSize(14560, 7200)},
        {"JPEG 4:4:4, progressive, 1/5", jpeg(3, Scansioni::Progressiva, true), QSize(9100, 4500)},
        {"JPEG CMYK, progressive, the largest read at 3/8", jpeg(4, Scansioni::Progressiva), QSize(7279, 3599)},
        {"JPEG CMYK, multi-scan, the largest read at 3/8", jpeg(4, Scansioni::UnaPerComponente), QSize(7279, 3599)},
    };
    QMap<QString, long> basi;
    // Reckoned and measured, in MiB; the reckoning of a picture refused is shown as such.
    const auto misura = [&](const Caso& c) {
        const QString file = radice + QStringLiteral("/tabella");
        if (!basi.contains(c.genere)) {
            if (!c.scrivi(file, 64, 48))
                qFatal("cannot write a picture");
            basi[c.genere] = leggiAParte(file).piccoKiB;
        }
        if (!c.scrivi(file, c.dimensione.width(), c.dimensione.height()))
            qFatal("cannot write a picture");
        const Lettura l = leggiAParte(file);
        QFile::remove(file);
        const double misurati = (l.piccoKiB - basi[c.genere]) / 1024.0, stimati = l.reckoned / 1048576.0;
        const bool rifiutata = l.esito == QLatin1String("refused-for-size");
        return std::tuple {rifiutata ? QStringLiteral("refused (%1)").arg(stimati, 0, 'f', 1) : QString::number(stimati, 'f', 1),
                           misurati, rifiutata ? QStringLiteral("-") : QString::number(stimati / misurati, 'f', 2), l.secondi};
    };
    std::printf("\n| kind | pixels | reckoned MiB | measured MiB | reckoned / measured | seconds |\n"
                "|---|---|---|---|---|---|\n");
    for (const Caso& c : casi) {
        const auto [stimati, misurati, rapporto, secondi] = misura(c);
        std::printf("| %s | %d x %d (%.1f MP) | %s | %.1f | %s | %.2f |\n", qPrintable(c.genere), c.dimensione.width(),
                    c.dimensione.height(), c.dimensione.width() * double(c.dimensione.height()) / 1e6, qPrintable(stimati),
                    misurati, qPrintable(rapporto), secondi);
        std::fflush(stdout);
    }
    // A JPEG reduced f times is read at ceil(8 / f) eighths of its size: at each f the
    // largest, those kept whole (more than one scan) as large as stays under the limit.
    std::printf("\n| 4:2:0 JPEG reduced | read at | pixels | baseline | progressive | multi-scan |\n"
                "|---|---|---|---|---|---|\n");
    for (int f = 1; f <= 8; ++f) {
        QString celle[3], pixel[3];
        int i = 0;
        for (Scansioni s : {Scansioni::Una, Scansioni::Progressiva, Scansioni::UnaPerComponente}) {
            const QSize dimensione(1820 * f, s == Scansioni::Una || f < 7 ? 900 * f : f == 7 ? 5600 : 5400);
            const auto [stimati, misurati, rapporto, secondi] =
                misura({QStringLiteral("JPEG %1").arg(int(s)), jpeg(3, s), dimensione});
            celle[i] = QStringLiteral("%1 / %2 (%3)").arg(stimati).arg(misurati, 0, 'f', 1).arg(rapporto);
            pixel[i++] = QStringLiteral("%1 x %2").arg(dimensione.width()).arg(dimensione.height());
        }
        std::printf("| 1/%d | %d/8 | %s | %s | %s | %s |\n", f, std::clamp(int(std::ceil(8.0 / f)), 1, 8),
                    qPrintable(pixel[0] == pixel[1] ? pixel[0] : pixel[0] + QStringLiteral("; ") + pixel[1]),
                    qPrintable(celle[0]), qPrintable(celle[1]), qPrintable(celle[2]));
        std::fflush(stdout);
    }
}

BENCHMARK(BM_AperturaPdfPreventivo)->ArgName("foto")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && (std::string(argv[1]) == "--leggi" || std::string(argv[1]) == "--dialogo")) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        QElapsedTimer t;
        EsitoLogo esito;
        QImage logo;
        if (std::string(argv[1]) == "--leggi") {
            t.start();
            logo = LeggiLogo(file, &esito);
        } else {
            // The dialog as the user has it: the picture chosen, shown, applied.
            QTemporaryDir cartella;
            Ambiente env;
            env.folder = cartella.path() + QLatin1Char('/');
            env.scelto = file;
            platform::setEnvironment(&env);
            t.start();
            auto* d = new TfrmLogo();
            d->show();
            d->btnSfogliaClick();
            d->btnApplicaClick();
            delete d;
            logo = QImage(env.folder + QStringLiteral("Logo.bmp"));
            platform::setEnvironment(nullptr);
        }
        const double secondi = t.nsecsElapsed() / 1e9;
        std::printf("%ld %.3f %s %lld\n", piccoKiB(), secondi,
                    esito.tipo == EsitoLogo::TroppoGrande ? "refused-for-size"
                    : logo.isNull()                       ? "unreadable"
                                                          : qPrintable(QStringLiteral("%1x%2").arg(logo.width()).arg(logo.height())),
                    esito.byteNecessari);
        return 0;
    }
    QTemporaryDir dir;
    radice = dir.path();
    Ambiente env;
    platform::setEnvironment(&env);
    ambiente = &env;

    // --solo-letture: the readings in processes of their own, without the timed openings.
    const bool soloLetture = argc > 1 && std::string(argv[1]) == "--solo-letture";
    const int rc = soloLetture ? 0 : rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        const double predefinito = t.secondi("BM_AperturaPdfPreventivo/foto:0");
        const double daFoto = t.secondi("BM_AperturaPdfPreventivo/foto:1");
        std::printf("quote PDF window: %.2f ms with the built-in logo, %.2f ms with the photo's logo\n",
                    predefinito * 1e3, daFoto * 1e3);
        rapporti::stampa("photo's logo against the built-in logo", rapporti::rapporto(daFoto, predefinito), 1.5);
        rapporti::stampa("the same in CPU time",
                         rapporti::rapporto(t.secondiCpu("BM_AperturaPdfPreventivo/foto:1"),
                                            t.secondiCpu("BM_AperturaPdfPreventivo/foto:0")),
                         1.5);
        std::printf("first opening after the photo's logo was stored: %.2f ms\n",
                    t.secondi("BM_AperturaPdfPreventivo/foto:2") * 1e3);
    });

    // Each reading in a fresh process, against reading the small built-in picture.
    const QString piccola = radice + QStringLiteral("/piccola.png");
    const QString png = radice + QStringLiteral("/png16_10000.png");
    const QString jpeg = radice + QStringLiteral("/foto_200mp.jpg");
    LogoPredefinito().save(piccola, "PNG");
    if (!scriviPng(png, 10000, 10000, 16, 2, true))
        qFatal("cannot write the PNG");
    if (!scriviJpeg(jpeg, 16320, 12240))
        qFatal("cannot write the photo");
    const Lettura base = leggiAParte(piccola);
    const Lettura rifiutata = leggiAParte(png);
    const Lettura foto = leggiAParte(jpeg);
    std::printf("peak of a process reading the built-in picture: %.1f MiB\n", base.piccoKiB / 1024.0);
    std::printf("10000 x 10000 PNG, 16 bits, interlaced (%.1f MB): %s in %.3f s, %.1f MiB more at the peak "
                "than the built-in picture (should be under 300)\n",
                QFileInfo(png).size() / 1e6, qPrintable(rifiutata.esito), rifiutata.secondi,
                (rifiutata.piccoKiB - base.piccoKiB) / 1024.0);
    std::printf("16320 x 12240 JPEG (%.1f MB): %s in %.3f s, %.1f MiB more at the peak\n",
                QFileInfo(jpeg).size() / 1e6, qPrintable(foto.esito), foto.secondi,
                (foto.piccoKiB - base.piccoKiB) / 1024.0);

    // The logo dialog, the whole process at its peak: a GIF whose 1 x 1 picture lies on a
    // screen of 5600 x 5600, a scanned letterhead of 30 MP, a 24-bit bitmap whose header
    // names 300 colours.
    const QString gif = radice + QStringLiteral("/schermo.gif"), lettera = radice + QStringLiteral("/carta.png"),
                  bmp = radice + QStringLiteral("/300colori.bmp");
    if (!scriviGif(gif, 1, 1, false, QSize(5600, 5600)) || !scriviPng(lettera, 6720, 4480, 8, 2, false)
        || !scriviBmp(bmp, 6000, 5000, 24))
        qFatal("cannot write the pictures");
    QFile colori(bmp);
    if (!colori.open(QIODevice::ReadWrite) || !colori.seek(46) || colori.write(QByteArray("\x2C\x01\x00\x00", 4)) != 4)
        qFatal("cannot write the bitmap");
    colori.close();
    const Lettura dialogoBase = leggiAParte(piccola, true);
    std::printf("logo dialog with the built-in picture: %.1f MiB at the peak\n", dialogoBase.piccoKiB / 1024.0);
    for (const auto& [nome, file] : {std::pair {"1 x 1 GIF on a 5600 x 5600 screen", gif},
                                     std::pair {"6720 x 4480 PNG, 8-bit RGB", lettera},
                                     std::pair {"6000 x 5000 BMP, 24-bit, 300 palette colours", bmp}}) {
        const Lettura l = leggiAParte(file, true);
        std::printf("logo dialog with a %s: Logo.bmp %s in %.3f s, %.1f MiB at the peak (%.1f more)\n", nome,
                    qPrintable(l.esito), l.secondi, l.piccoKiB / 1024.0, (l.piccoKiB - dialogoBase.piccoKiB) / 1024.0);
    }

    tabella();
    platform::setEnvironment(nullptr);
    return rc;
}
