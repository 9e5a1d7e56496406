#pragma once
// Report templates: pages of named objects (texts, pictures, lines, rectangles) and,
// for list prints, bands. A template is filled by finding its objects by name and
// setting their texts, then prepared into pages of positioned drawing items that the
// PDF writer, the preview and the printer all draw alike.
//
// Every length is in millimetres, measured from the top-left corner of the printable
// area (inside the margins); use px() for values designed in 1/96 inch.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

// 1/96 inch (the designer's pixel) to millimetres.
constexpr double px(double units) { return units * 25.4 / 96.0; }
// Millimetres to 1/96 inch.
constexpr double toPx(double mm) { return mm * 96.0 / 25.4; }
// A font height given in pixels (1/96 inch) as points.
constexpr double pxToPt(double pixels) { return pixels * 72.0 / 96.0; }

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class Orientation { Portrait, Landscape };

// Design font names: "Arial", "Verdana", "Tahoma" (sans serif) and "Courier New"
// (fixed pitch); any other name is treated as sans serif.
struct Font {
    QString family = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.26; // mm (about 1 px)
    QColor colour = Qt::black;
    void all(bool on = true) { left = top = right = bottom = on; }
    bool any() const { return left || top || right || bottom; }
};

enum class ObjectKind { Text, Picture, Line, Rectangle };

class Object {
public:
    Object(ObjectKind kind, const QString& name) : m_kind(kind), m_name(name) {}
    virtual ~Object() = default;
    ObjectKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    double left = 0, top = 0, width = 0, height = 0;
    QRectF rect() const { return QRectF(left, top, width, height); }

private:
    ObjectKind m_kind;
    QString m_name;
};

// A text's lines, as views into `text`: the text with CR LF and CR turned into LF.
struct TextLines {
    QString text;
    std::vector<QStringView> lines;
};
TextLines splitLines(const QString& text);

// One or more lines of text, never wrapped: a line wider than the object is cut at its
// edge. The text prints as it is (no fields, no tags), except in objects that set
// `fields`, where [DATE], [TIME] and [PAGE#] are replaced when the report is prepared.
class TextObject : public Object {
public:
    explicit TextObject(const QString& name) : Object(ObjectKind::Text, name) {}

    QString text; // lines separated by "\n" (CR LF and CR are accepted too)
    Font font;
    QColor colour = Qt::black;
    QColor fill; // invalid: no fill
    Frame frame;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    double gapX = px(2); // inner gap left and right
    double gapY = px(1); // inner gap top and bottom
    double lineHeight = 0; // 0: from the font (1.2 x size)
    bool autoWidth = false; // widens or narrows to its text, the left edge fixed
    bool fields = false;

    QStringList lines() const;
    int lineCount() const; // lines().size(), without splitting
    void setLines(const QStringList& lines);
    double effectiveLineHeight() const;
};

// A picture scaled into the object's box with its proportions kept.
class PictureObject : public Object {
public:
    explicit PictureObject(const QString& name) : Object(ObjectKind::Picture, name) {}
    QImage image;
    bool centre = false; // false: anchored top-left
};

// A horizontal (height 0) or vertical (width 0) line.
class LineObject : public Object {
public:
    explicit LineObject(const QString& name) : Object(ObjectKind::Line, name) {}
    double lineWidth = 0.26;
    QColor colour = Qt::black;
};

class RectObject : public Object {
public:
    explicit RectObject(const QString& name) : Object(ObjectKind::Rectangle, name) {}
    QColor fill; // invalid: none
    QColor colour = Qt::black; // invalid: no outline
    double lineWidth = 0.26;
};

enum class BandKind { ReportTitle, MasterData, Footer };

// A band of a list print. Bands are laid out one below the other in the order they
// were added; their objects are placed relative to the band's top.
class Band {
public:
    Band(BandKind kind, const QString& name) : m_kind(kind), m_name(name) {}
    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    double height = 0;
    // Master data only: the band may continue on the next page, cut between the lines
    // of its text objects.
    bool allowSplit = false;

    TextObject* addText(const QString& name);
    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    Object* find(const QString& name) const;

private:
    BandKind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Object>> m_objects;
};

class Page {
public:
    explicit Page(const QString& name) : m_name(name) {}
    const QString& name() const { return m_name; }

    // Paper as designed (portrait measures); the orientation turns it.
    double paperWidth = 210, paperHeight = 297;
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    void setA4(Orientation o) { paperWidth = 210; paperHeight = 297; orientation = o; }
    double width() const; // paper width as printed
    double height() const;
    double printableWidth() const { return width() - marginLeft - marginRight; }
    double printableHeight() const { return height() - marginTop - marginBottom; }

    TextObject* addText(const QString& name);
    PictureObject* addPicture(const QString& name);
    LineObject* addLine(const QString& name);
    RectObject* addRect(const QString& name);
    Band* addBand(BandKind kind, const QString& name);

    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    Object* find(const QString& name) const; // the page's and its bands' objects
    Band* findBand(const QString& name) const;

private:
    QString m_name;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<std::unique_ptr<Band>> m_bands;
};

// ---- Prepared pages ---------------------------------------------------------------
// Positions of prepared items are in millimetres from the top-left corner of the paper.

enum class ItemKind { Fill, Line, Text, Image };

struct Item {
    ItemKind kind = ItemKind::Fill;
    QString object;      // name of the object it comes from
    QRectF rect;         // Fill: the area; Image: where the picture goes; Text: the
                         // object's box (the clip); Line: from topLeft to bottomRight
    QColor colour;       // Fill, Line, Text
    double lineWidth = 0; // Line
    // Text: one line, its font, the start of its baseline.
    QString text;
    Font font;
    QPointF origin;
    QImage image;        // Image
};

struct PreparedPage {
    double width = 210, height = 297;
    std::vector<Item> items;

    // The text lines of an object on this page, top to bottom.
    QStringList texts(const QString& object) const;
    // Every text line of the page, in drawing order.
    QStringList allTexts() const;
    const Item* firstText(const QString& object) const;
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
};

class Report {
public:
    Report() = default;
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;

    QString name;
    QString author;

    Page* addPage(const QString& name);
    const std::vector<std::unique_ptr<Page>>& pages() const { return m_pages; }
    Page* page(int index) const { return m_pages.at(size_t(index)).get(); }

    // Objects and bands found by name without regard to letter case.
    Object* find(const QString& name) const;
    TextObject* findText(const QString& name) const;
    PictureObject* findPicture(const QString& name) const;
    Band* findBand(const QString& name) const;

    // Lays the template out into pages; `now` fills [DATE] and [TIME].
    PreparedReport prepare(const QDateTime& now) const;

private:
    std::vector<std::unique_ptr<Page>> m_pages;
};

// Width in millimetres of a line of text set in the font, measured with the standard
// metrics of the font it prints with (Helvetica or Courier, regular or bold).
double textWidth(const QString& text, const Font& font);

} // namespace report
