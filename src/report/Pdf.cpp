/*
 * Builds a whole PDF file in memory from prepared pages, then writes it to disk. A Writer hands
 * out object numbers in advance and records each object's byte offset when its body is written, so
 * objects can refer to numbers whose bodies come later. The catalog, page tree, information and
 * four font objects are reserved first but written after the pages. Each page's items become one
 * content stream in points with the y axis flipped, and each picture becomes an image object, with
 * a soft mask when any pixel is not opaque. A cross-reference table built from the recorded
 * offsets, then the trailer, close the file.
 */
#include "report/Pdf.h"

#include "report/Metrics.h"

#include "common/FileSicuro.h"

#include <QCryptographicHash>

#include <cmath>

#include <zlib.h>

namespace report {

namespace {

// 72 points per inch over 25.4 mm per inch: 1 mm is about 2.835 pt.
constexpr double kPtPerMm = 72.0 / 25.4;

QByteArray num(double v)
{
    if (std::abs(v) < 0.0005)
        return "0";
    QByteArray s = QByteArray::number(v, 'f', 3);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    return s;
}

// Components from 0 to 1, as the rg and RG operators take them; alpha is not written.
QByteArray colour(const QColor& c)
{
    return num(c.redF()) + ' ' + num(c.greenF()) + ' ' + num(c.blueF());
}

// A literal string of bytes: delimiters escaped, everything outside printable ASCII
// written as an octal escape.
QByteArray literal(const QByteArray& bytes)
{
    QByteArray out = "(";
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '(' || b == ')' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 32 || b > 126) {
            out += '\\';
            // Always three octal digits, so a digit character that follows cannot join the escape:
            // byte 7 becomes \007 and byte 233 becomes \351.
            out += QByteArray::number(b, 8).rightJustified(3, '0');
        } else {
            out += ch;
        }
    }
    return out + ')';
}

// A text string of the document information: plain ASCII as it is, anything else
// as UTF-16BE with its byte order mark.
QByteArray textString(const QString& s)
{
    // A single character outside 32..126, control characters included, switches the whole string
    // to the hex form.
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126)
            ascii = false;
    if (ascii)
        return literal(s.toLatin1());
    QByteArray hex = "<FEFF";
    for (QChar c : s)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The buffer starts at compressBound, the most zlib can need, and is shrunk to the size compress2
// reports. On failure an empty array comes back and the caller writes it as it is.
QByteArray deflate(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

// The order must match StdFont's values. pdfDocument names font i as /F(i+1) and also uses
// int(f)+1 for a text item's font. The final return covers a value outside the enumeration.
const char* fontName(StdFont f)
{
    switch (f) {
    case StdFont::Helvetica: return "Helvetica";
    case StdFont::HelveticaBold: return "Helvetica-Bold";
    case StdFont::Courier: return "Courier";
    case StdFont::CourierBold: return "Courier-Bold";
    }
    return "Helvetica";
}

// Object numbers are 1-based positions in m_offsets. reserve stores -1 until object() records
// where "N 0 obj" starts in m_out, and that offset goes into the cross-reference table. So every
// reserved number needs a body before the table is built.
class Writer {
public:
    int reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    void object(int id, const QByteArray& body)
    {
        m_offsets[size_t(id - 1)] = m_out.size();
        m_out += QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n";
    }
    // /Length is the byte count of the data exactly as given, compressed or not.
    void stream(int id, QByteArray dict, const QByteArray& data)
    {
        dict += " /Length " + QByteArray::number(data.size());
        object(id, "<<" + dict + " >>\nstream\n" + data + "\nendstream");
    }
    QByteArray& out() { return m_out; }
    const std::vector<qsizetype>& offsets() const { return m_offsets; }

private:
    QByteArray m_out;
    std::vector<qsizetype> m_offsets;
};


// A picture is embedded at no more than about 300 dpi for the size it prints at: a
// photo of several megapixels in a small box would make the file large for nothing.
constexpr double kMaxDpi = 300.0;

// Each pixel limit is the printed size in inches times 300, so a 50.8 mm wide box allows 600
// pixels. A picture within both limits, or a box with no width or height, keeps its source.
// Otherwise it is scaled with its aspect ratio kept, so it fits both limits.
QImage fitForPrint(const QImage& src, const QSizeF& mm)
{
    const double maxW = std::ceil(mm.width() / 25.4 * kMaxDpi);
    const double maxH = std::ceil(mm.height() / 25.4 * kMaxDpi);
    if ((src.width() <= maxW && src.height() <= maxH) || maxW < 1 || maxH < 1)
        return src;
    return src.scaled(int(maxW), int(maxH), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int writeImage(Writer& w, const QImage& src, const QSizeF& mm)
{
    // ARGB32 lets each scanline be read as QRgb values. It is not premultiplied, so the colour
    // bytes are written unchanged and the alpha bytes separately.
    const QImage img = fitForPrint(src, mm).convertToFormat(QImage::Format_ARGB32);
    QByteArray rgb, alpha;
    rgb.reserve(qsizetype(img.width()) * img.height() * 3);
    alpha.reserve(qsizetype(img.width()) * img.height());
    bool translucent = false;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            rgb += char(qRed(p));
            rgb += char(qGreen(p));
            rgb += char(qBlue(p));
            alpha += char(qAlpha(p));
            if (qAlpha(p) != 255)
                translucent = true;
        }
    }
    const QByteArray size = " /Width " + QByteArray::number(img.width()) + " /Height "
                          + QByteArray::number(img.height());
    // Object numbers start at 1, so 0 means no mask; that is the case when every pixel is opaque.
    // When a mask exists it is written first, so its number is known for /SMask.
    int mask = 0;
    if (translucent) {
        mask = w.reserve();
        w.stream(mask, "/Type /XObject /Subtype /Image" + size
                     + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                 deflate(alpha));
    }
    const int id = w.reserve();
    QByteArray dict = "/Type /XObject /Subtype /Image" + size
                    + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
    if (mask)
        dict += " /SMask " + QByteArray::number(mask) + " 0 R";
    w.stream(id, dict, deflate(rgb));
    return id;
}

QByteArray boolean(bool b) { return b ? "true" : "false"; }

// Local clock digits with no time zone suffix.
QByteArray pdfDate(const QDateTime& t)
{
    return "D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

} // namespace

QByteArray pdfDocument(const PreparedReport& report, const PdfSettings& s)
{
    Writer w;
    const int catalog = w.reserve();
    const int pagesId = w.reserve();
    const int info = w.reserve();
    // Reserved in StdFont order, so /F(i+1) in every page's resources names the object fonts[i].
    int fonts[4];
    for (int i = 0; i < 4; ++i)
        fonts[i] = w.reserve();

    // Set after reserving but before any object is written: offsets are taken from the size of
    // this buffer, so the header must already be in place.
    w.out() = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

    std::vector<int> pageIds;
    for (const PreparedPage& page : report.pages) {
        // PDF puts its origin at the bottom left, while millimetres grow downward, so Y subtracts
        // from the page height. On a 297 mm page (841.89 pt), y = 10 mm gives 841.89 - 28.35 =
        // 813.54.
        const double H = page.height * kPtPerMm;
        auto X = [](double mm) { return num(mm * kPtPerMm); };
        auto Y = [H](double mm) { return num(H - mm * kPtPerMm); };
        QByteArray c;
        QByteArray xobjects;
        int imageCount = 0;
        for (const Item& it : page.items) {
            switch (it.kind) {
            case ItemKind::Fill:
                // re takes the lower-left corner, hence the flipped bottom edge. q/Q keep the fill
                // colour from reaching later items.
                c += "q " + colour(it.colour) + " rg " + X(it.rect.left()) + ' '
                   + Y(it.rect.bottom()) + ' ' + num(it.rect.width() * kPtPerMm) + ' '
                   + num(it.rect.height() * kPtPerMm) + " re f Q\n";
                break;
            case ItemKind::Line:
                // The rect holds the two end points, top-left to bottom-right; 2 J gives
                // projecting square caps.
                c += "q " + colour(it.colour) + " RG " + num(it.lineWidth * kPtPerMm)
                   + " w 2 J " + X(it.rect.left()) + ' ' + Y(it.rect.top()) + " m "
                   + X(it.rect.right()) + ' ' + Y(it.rect.bottom()) + " l S Q\n";
                break;
            case ItemKind::Text: {
                const StdFont f = stdFontOf(it.font);
                // re W n clips the text to its box before BT. The origin is the baseline start,
                // and the text goes out as WinAnsi bytes to match the fonts' encoding.
                c += "q " + X(it.rect.left()) + ' ' + Y(it.rect.bottom()) + ' '
                   + num(it.rect.width() * kPtPerMm) + ' ' + num(it.rect.height() * kPtPerMm)
                   + " re W n BT /F" + QByteArray::number(int(f) + 1) + ' '
                   + num(it.font.sizePt) + " Tf " + colour(it.colour) + " rg "
                   + X(it.origin.x()) + ' ' + Y(it.origin.y()) + " Td "
                   + literal(winAnsi(it.text)) + " Tj ET Q\n";
                break;
            }
            case ItemKind::Image: {
                // Each image item writes its own object, so a picture placed twice is embedded
                // twice. Names /Im1, /Im2... restart on every page.
                const int id = writeImage(w, it.image, it.rect.size());
                const QByteArray name = "/Im" + QByteArray::number(++imageCount);
                xobjects += name + ' ' + QByteArray::number(id) + " 0 R ";
                // cm maps the unit square the image is drawn in onto the box: scaled to its width
                // and height, moved to its lower-left corner.
                c += "q " + num(it.rect.width() * kPtPerMm) + " 0 0 "
                   + num(it.rect.height() * kPtPerMm) + ' ' + X(it.rect.left()) + ' '
                   + Y(it.rect.bottom()) + " cm " + name + " Do Q\n";
                break;
            }
            }
        }
        const int contents = w.reserve();
        if (s.compressed)
            w.stream(contents, "/Filter /FlateDecode", deflate(c));
        else
            w.stream(contents, QByteArray(), c);
        QByteArray resources = "<< /Font << ";
        // Every page lists all four fonts, used or not.
        for (int i = 0; i < 4; ++i)
            resources += "/F" + QByteArray::number(i + 1) + ' ' + QByteArray::number(fonts[i])
                       + " 0 R ";
        resources += ">> /ProcSet [/PDF /Text /ImageC /ImageB]";
        if (!xobjects.isEmpty())
            resources += " /XObject << " + xobjects + ">>";
        resources += " >>";
        const int pageId = w.reserve();
        // /Parent points at the page tree number reserved before any page; its body is written
        // once all page numbers are known.
        w.object(pageId, "<< /Type /Page /Parent " + QByteArray::number(pagesId)
                             + " 0 R /MediaBox [0 0 " + num(page.width * kPtPerMm) + ' '
                             + num(H) + "] /Resources " + resources + " /Contents "
                             + QByteArray::number(contents) + " 0 R >>");
        pageIds.push_back(pageId);
    }

    // Standard Type1 fonts are named only, not embedded.
    for (int i = 0; i < 4; ++i)
        w.object(fonts[i], QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /")
                               + fontName(StdFont(i)) + " /Encoding /WinAnsiEncoding >>");

    QByteArray kids;
    for (int id : pageIds)
        kids += QByteArray::number(id) + " 0 R ";
    // A report with no pages gives /Kids [] and /Count 0.
    w.object(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count "
                          + QByteArray::number(qsizetype(pageIds.size())) + " >>");

    QByteArray infoDict = "<< /Title " + textString(s.title) + " /Subject "
                        + textString(s.subject) + " /Author " + textString(s.author)
                        + " /Creator " + textString(s.creator);
    if (s.created.isValid())
        infoDict += " /CreationDate " + literal(pdfDate(s.created));
    w.object(info, infoDict + " >>");

    // printScaling false writes /None, so viewers print at actual size.
    w.object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pagesId)
                          + " 0 R /ViewerPreferences << /HideToolbar " + boolean(s.hideToolbar)
                          + " /HideMenubar " + boolean(s.hideMenubar) + " /HideWindowUI "
                          + boolean(s.hideWindowUI) + " /FitWindow " + boolean(s.fitWindow)
                          + " /CenterWindow " + boolean(s.centerWindow) + " /PrintScaling "
                          + (s.printScaling ? "/AppDefault" : "/None") + " >> >>");

    QByteArray& out = w.out();
    // startxref must give the byte where the xref keyword begins.
    const qsizetype xref = out.size();
    const auto& offsets = w.offsets();
    // One entry more than the objects, for object 0, the head of the free list. Each entry is
    // exactly 20 bytes: a 10-digit offset, space, a 5-digit generation, space, a letter, space,
    // newline.
    out += "xref\n0 " + QByteArray::number(qsizetype(offsets.size() + 1)) + "\n";
    out += "0000000000 65535 f \n";
    for (qsizetype off : offsets)
        out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    // MD5 of everything written so far, so the same pages and settings always give the same
    // identifier; both halves of /ID are equal.
    const QByteArray id = QCryptographicHash::hash(out, QCryptographicHash::Md5).toHex();
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size() + 1))
         + " /Root " + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info)
         + " 0 R /ID [<" + id + "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(xref)
         + "\n%%EOF\n";
    return out;
}

// The whole file is built in memory before ScriviFileSicuro gets it.
bool writePdf(const PreparedReport& report, const PdfSettings& settings,
              const QString& fileName, QString* error)
{
    const QByteArray data = pdfDocument(report, settings);
    return ScriviFileSicuro(fileName, data, error);
}

} // namespace report
