// The year chooser: from the start menu's tile to the year's editor, and the years
// that name no file.

#include "Fixture.h"

#include "shell/Guida.h"

#include <QFileInfo>

using namespace lavoro_test;
using platform::MsgKind;

namespace {

// Tests the year chooser that opens from the start menu's tile. A valid year opens the work-sheet
// editor on that year's archive name without creating the file. A year that is not four digits
// raises one warning and changes nothing. Closing the chooser returns to the start menu, and
// showing it again resets its years. SetUp shows frmAvvio and clicks its tile, so every test
// starts with the chooser on screen and m set to frmMenuLavoro.
class MenuLavoroTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        frmAvvio->Show();
        // Clicking the tile, instead of showing the chooser directly, takes the user's path, which
        // also hides frmAvvio as the first test checks.
        tst::click(frmAvvio->imgLavoro);
        m = frmMenuLavoro;
    }
    TfrmMenuLavoro* m = nullptr;
};

TEST_F(MenuLavoroTest, TileChooserAndYearOpenTheYearArchiveInTheEditor)
{
    ASSERT_TRUE(m->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());
    EXPECT_EQ(m->caption(), QStringLiteral(" Tarvolo - Emissione Schede di Lavoro"));
    EXPECT_EQ(m->txtAnnoLavoro->text(), QStringLiteral("2024"));
    EXPECT_EQ(m->txtAnnoRiepLavoro->text(), QStringLiteral("2024"));
    EXPECT_EQ(m->lblMemory->text(), QStringLiteral("avvio"));
    // The window is activated first so the starting focus on the year field can be observed.
    tst::activate(m);
    EXPECT_EQ(m->focusWidget(), m->txtAnnoLavoro);
    tst::shot(m, "menulavoro");

    // Enter only moves to "Apri"; the button opens.
    tst::key(m->txtAnnoLavoro, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m->btnApriLavoro);
    EXPECT_TRUE(m->isVisible());
    // Space presses the focused button, so the year is opened by keyboard alone.
    tst::key(m->btnApriLavoro, Qt::Key_Space);

    EXPECT_FALSE(m->isVisible());
    ASSERT_TRUE(frmLavoro->isVisible());
    EXPECT_EQ(frmLavoro->caption(), QStringLiteral(" Tarvolo - Archivio Schede di Lavoro anno 2024"));
    EXPECT_EQ(frmLavoro->lblFile->text(), env.folder + QStringLiteral("2024.lav"));
    EXPECT_EQ(frmLavoro->lblAnno->text(), QStringLiteral("2024"));
    EXPECT_FALSE(QFileInfo::exists(env.folder + QStringLiteral("2024.lav"))); // the chooser opens no file

    // The editor's first sheet of a year without archive: created empty, and said so.
    tst::click(frmLavoro->cmdPrimo);
    // With no archive yet, cmdPrimo both creates 2024.lav and reports it holds no sheets; the file
    // exists only from this step on.
    EXPECT_EQ(env.lastMessage(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    EXPECT_TRUE(QFileInfo::exists(env.folder + QStringLiteral("2024.lav")));

    // Closing the editor goes back to the start menu.
    tst::click(frmLavoro->cmdEsci);
    EXPECT_FALSE(frmLavoro->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
}

TEST_F(MenuLavoroTest, YearsThatAreNotFourDigitsOpenNothing)
{
    // A marker in the editor's file label shows afterwards that no refused year ever reached the
    // editor.
    frmLavoro->lblFile->setText(QStringLiteral("prima"));
    // The cases are too short, empty, letters, a relative path, a leading space, a letter O among
    // digits and five digits; each must meet the same warning.
    for (const QString& anno : {QStringLiteral("202"), QString(), QStringLiteral("abcd"), QStringLiteral("../x"),
                                QStringLiteral(" 202"), QStringLiteral("2O24"), QStringLiteral("20245")}) {
        SCOPED_TRACE(anno.toStdString());
        env.messages.clear();
        // setText skips the typing filter tested at the end, so the open button's own check is
        // what is exercised here.
        m->txtAnnoLavoro->setText(anno); // as pasted
        tst::click(m->btnApriLavoro);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        EXPECT_EQ(QApplication::focusWidget(), m->txtAnnoLavoro);
        EXPECT_TRUE(m->isVisible());
        EXPECT_FALSE(frmLavoro->isVisible());
        EXPECT_EQ(frmLavoro->lblFile->text(), QStringLiteral("prima"));
    }
    // The summary's year follows the same rule.
    env.messages.clear();
    m->txtAnnoRiepLavoro->setText(QStringLiteral("../x"));
    tst::click(m->btnApriRiepLavoro);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
    EXPECT_EQ(QApplication::focusWidget(), m->txtAnnoRiepLavoro);
    // Nothing was created anywhere.
    EXPECT_TRUE(QDir(env.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // "../x" would point one folder up, so that folder is checked for archives as well.
    EXPECT_TRUE(QDir(env.folder + QStringLiteral("..")).entryList({QStringLiteral("*.lav")}).isEmpty());

    // Tab runs year, "Apri", year, "Apri".
    tst::focus(m->txtAnnoLavoro);
    for (QWidget* w : std::initializer_list<QWidget*>{m->btnApriLavoro, m->txtAnnoRiepLavoro, m->btnApriRiepLavoro}) {
        tst::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    tst::key(m->txtAnnoRiepLavoro, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m->btnApriRiepLavoro);

    // Only digits can be typed, at most four.
    m->txtAnnoLavoro->clear();
    // Traced: of 2,a,0,.,/,2,-,4,5 only the digits 2,0,2,4 are kept, and the final 5 is refused as
    // a fifth digit, leaving "2024".
    tst::type(m->txtAnnoLavoro, QStringLiteral("2a0./2-45"));
    EXPECT_EQ(m->txtAnnoLavoro->text(), QStringLiteral("2024"));
}

TEST_F(MenuLavoroTest, ClosingWithoutAYearReturnsToTheStartMenuAndEveryShowingResetsTheYears)
{
    // A changed year, so that showing the chooser again visibly puts the year back to "2024".
    m->txtAnnoLavoro->setText(QStringLiteral("1999"));
    tst::click(m->imgEsci);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_FALSE(frmLavoro->isVisible());

    tst::click(frmAvvio->imgLavoro);
    EXPECT_EQ(m->txtAnnoLavoro->text(), QStringLiteral("2024"));
    // The handler is registered before imgGuida is clicked so it is in place when the help dialog
    // opens; it checks the title and that the text starts with the first 40 characters of the
    // help's first part.
    env.drive([](TForm* f) {
        auto* g = qobject_cast<TfrmGuida*>(f);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->lblTitolo->text(), QStringLiteral("Emissione Schede di Lavoro."));
        EXPECT_TRUE(g->txtGuida->text().startsWith(GuidaSchedeLavoro().first().left(40)));
    });
    tst::click(m->imgGuida);
    EXPECT_EQ(env.modalShown.size(), 1u);
    // The help has nine parts, of which the handler compared only the start of the first.
    EXPECT_EQ(GuidaSchedeLavoro().size(), 9);
    m->close(); // the title bar's close button
    EXPECT_TRUE(frmAvvio->isVisible());
}

} // namespace
