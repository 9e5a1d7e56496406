#include "support/Harness.h"

#include "registers/Flotta.h"

#include <QApplication>
#include <QTest>

namespace {

class FlottaEditorTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        frmFlotta->Show();
        tst::activate(frmFlotta);
    }
};

TEST_F(FlottaEditorTest, OpensOnEmptyNewCard)
{
    EXPECT_EQ(frmFlotta->caption(), QStringLiteral(" Tarvolo - Parco Automezzi"));
    EXPECT_TRUE(frmFlotta->lblPosizione->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), frmFlotta->txtVeicolo);
    EXPECT_EQ(frmFlotta->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    tst::shot(frmFlotta->panContainer, "flotta_vuota");
}

} // namespace
