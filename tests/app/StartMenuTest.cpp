/*
 * Drives the start window through its icons and checks what each click opens or ends. It also
 * checks the deferred building of table windows and the URL parsing of open commands. Callbacks
 * queued beforehand with env.drive receive the dialogs the clicks open, in queue order. Links
 * opened are recorded in env.opened, and program ends are counted in env.terminateCount. Each test
 * therefore queues its callbacks first and clicks afterwards.
 */
#include "support/Harness.h"

#include "app/Avvio.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/TrovaClienti.h"
#include "warehouse/Magazzino.h"
#include "shell/Guida.h"
#include "shell/GuidaGenerale.h"
#include "shell/Info.h"
#include "shell/OpenURL.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QTest>

namespace {

class StartMenuTest : public AppTest {};

TEST_F(StartMenuTest, CloseAndExitIconEndTheProgram)
{
    // Both the exit icon and closing the window count as a termination request, so the counter
    // goes from 1 to 2.
    frmAvvio->Show();
    tst::shot(frmAvvio, QStringLiteral("avvio"));
    tst::click(frmAvvio->imgEsci);
    EXPECT_EQ(env.terminateCount, 1);
    frmAvvio->close();
    EXPECT_EQ(env.terminateCount, 2);
}

TEST_F(StartMenuTest, HelpShowsTitleAndParagraphs)
{
    // 57 paragraphs, so the joined text checked below must hold 56 blank-line separators and no
    // leading newline.
    ASSERT_EQ(GuidaGenerale().size(), 57);
    QString title, body;
    // Queued before the click that opens the guide; its title and text are copied out here because
    // the dialog is gone when the checks run.
    env.drive([&](TForm* f) {
        auto* g = qobject_cast<TfrmGuida*>(f);
        ASSERT_NE(g, nullptr);
        title = g->lblTitolo->text();
        body = g->txtGuida->text();
        tst::shot(g, QStringLiteral("guida"));
        tst::click(g->lnkWeb);
        tst::click(g->btnChiudi);
    });
    frmAvvio->Show();
    tst::click(frmAvvio->imgGuida);
    EXPECT_EQ(title, QStringLiteral("Uno sguardo a Tarvolo."));
    EXPECT_EQ(body.count(QStringLiteral("\n\n")), 56); // one empty line between paragraphs
    EXPECT_FALSE(body.startsWith(QLatin1Char('\n')));
    EXPECT_TRUE(body.contains(QStringLiteral("benvenutissimo")));
    ASSERT_EQ(env.opened.size(), 1u);
    // The guide's web link opens the PDF from the program folder as a local file URL.
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(env.folder + QStringLiteral("Guida.pdf")));
}

TEST_F(StartMenuTest, AboutAndCreditsOpenTheirLinks)
{
    env.drive([](TForm* f) {
        auto* info = qobject_cast<TfrmInfo*>(f);
        ASSERT_NE(info, nullptr);
        tst::shot(info, QStringLiteral("info"));
        tst::click(info->imgEmail);
    });
    env.drive([](TForm* f) {
        auto* splash = qobject_cast<TfrmSplash*>(f);
        ASSERT_NE(splash, nullptr);
        tst::shot(splash, QStringLiteral("splash"));
        tst::click(splash->lnkWeb);
    });
    frmAvvio->Show();
    tst::click(frmAvvio->imgInfo);
    tst::click(frmAvvio->imgCopyright);
    ASSERT_EQ(env.opened.size(), 2u);
    EXPECT_EQ(env.opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(env.opened[0].path(), TfrmInfo::indirizzoAssistenza());
    // The subject is checked on the fully decoded query, so the percent-encoding of its blank does
    // not matter.
    EXPECT_TRUE(env.opened[0].query(QUrl::FullyDecoded).contains(QStringLiteral("subject=Software Tarvolo")));
    EXPECT_EQ(env.opened[1], QUrl(TfrmSplash::sitoProduttore()));
}

TEST_F(StartMenuTest, SatelliteIsAFreshInstanceEachTime)
{
    // The first window's title is overwritten; the second callback must still read the title given
    // to the second ApriGuida call.
    env.drive([](TForm* f) { qobject_cast<TfrmGuida*>(f)->lblTitolo->setText(QStringLiteral("scritto")); });
    QString second;
    env.drive([&](TForm* f) { second = qobject_cast<TfrmGuida*>(f)->lblTitolo->text(); });
    ApriGuida(frmAvvio, QStringLiteral("Uno."), {QStringLiteral("a")});
    ApriGuida(frmAvvio, QStringLiteral("Due."), {QStringLiteral("b")});
    EXPECT_EQ(second, QStringLiteral("Due."));
}

// Start-up makes every window of the table with its window only; a module window makes
// its parts when first used, and a satellite's global instance, never used, stays bare.
TEST_F(StartMenuTest, TableWindowsMakeTheirPartsWhenFirstUsed)
{
    // istanza() reaches the window without building it: it carries its caption but no child
    // widgets yet.
    TfrmPreventiviBrevi* quote = frmPreventiviBrevi.istanza();
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->caption(), QStringLiteral(" Tarvolo - Archivio Preventivi"));
    EXPECT_TRUE(quote->findChildren<QWidget*>().isEmpty());
    // Any use through the global instance finds the controls made.
    frmPreventiviBrevi->txtCliente->setText(QStringLiteral("Rossi"));
    EXPECT_FALSE(quote->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(quote->txtCliente->text(), QStringLiteral("Rossi"));

    EXPECT_EQ(frmTrovaClienti->caption(), QStringLiteral(" Trova clienti in archivio"));
    EXPECT_TRUE(frmTrovaClienti->findChildren<QWidget*>().isEmpty());
    // A window constructed directly is built whole at once, unlike the global instance that was
    // never used.
    TfrmTrovaClienti fresca(frmAvvio);
    EXPECT_NE(fresca.lblMemory, nullptr);

    // The first showing lays the editor out as a window made whole does.
    TfrmMagazzino intera;
    intera.Show();
    frmMagazzino->Show();
    // Lets pending layout events run before the sizes are compared.
    QApplication::processEvents();
    EXPECT_EQ(frmMagazzino->size(), intera.size());
    EXPECT_EQ(frmMagazzino->panContainer->geometry(), intera.panContainer->geometry());

}

TEST(OpenUrl, QuotedPathsAndLinks)
{
    struct Case {
        QString command;
        QUrl expected;
    };
    // A quoted path keeps its inner blanks; in a quoted mailto link the blank and the ampersand
    // become %20 and %26.
    const Case cases[] = {
        {QStringLiteral("\"/tmp/Con spazi/Cliente.pdf\""), QUrl::fromLocalFile(QStringLiteral("/tmp/Con spazi/Cliente.pdf"))},
        {QStringLiteral("https://www.quenlar.example"), QUrl(QStringLiteral("https://www.quenlar.example"))},
        {QStringLiteral("\"") + mailtoLink(QStringLiteral("a b&c@x.example")) + QStringLiteral("\""),
         QUrl(QStringLiteral("mailto:a%20b%26c@x.example"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMisc::urlOf(c.command), c.expected) << c.command.toStdString();
}

} // namespace
