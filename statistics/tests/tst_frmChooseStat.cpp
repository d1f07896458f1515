// The chooser as the user fills it in: what Continue refuses and why, the share
// of business in the user's notation, and Undo putting the controls back.
#include "StatisticWindowFixture.h"
#include "frmChooseStat.h"
#include "frmStatistic.h"
#include "modResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kInvalidPercentage = QStringLiteral("VALORE DI PERCENTUALE NON VALIDO");

// The text goes in as key events, so the field's own handling of typing runs, which a plain
// setText would bypass. Everything is selected and deleted first because keyClicks with an empty
// string sends nothing: without the Delete, the empty case would leave the old share in place.
void TypePercentage(frmChooseStat* c, const QString& text)
{
    // The field must hold the focus, so that moving to another control afterwards counts as
    // leaving it.
    c->txtPerc->setFocus();
    c->txtPerc->selectAll();
    QTest::keyClick(c->txtPerc, Qt::Key_Delete);
    QTest::keyClicks(c->txtPerc, text);
}

} // namespace

TEST_F(StatisticWindowTest, ContinueRefusesAnIncompleteChoiceAndStaysOpen)
{
    // Two groups is the limit and one the minimum. In the last case option 3 of group 0 filters on
    // an area code, so it is incomplete until an area is picked.
    const struct {
        const char* what;
        std::function<void(frmChooseStat*)> fill;
        QString message;
    } cases[] = {
        {"three groups",
         [](frmChooseStat* c) {
             for (int g : {0, 1, 2})
                 c->chkGroup[size_t(g)]->click();
         },
         modResource::LoadText(350)},
        {"no group", [](frmChooseStat*) {}, modResource::LoadText(361)},
        {"a Nielsen area's regions without the area",
         [](frmChooseStat* c) {
             c->chkGroup[0]->click();
             c->opt[0][3]->click();
         },
         modResource::LoadText(19, true)},
    };
    frmStatistic* w = open([](frmChooseStat* c) { c->cmdUndo_Click(); });
    ASSERT_TRUE(w);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Emptied per case, because the check below compares the whole list: a refusal has to give
        // exactly one message.
        messages.messages.clear();
        OnModal<frmChooseStat>([&k](frmChooseStat* c) {
            k.fill(c);
            c->cmdOK_Click();
            EXPECT_TRUE(c->isVisible()) << "still open";
            // A refused Continue keeps the chooser up, so Undo has to close it. It also unticks
            // what the case clicked: after "three groups", the "no group" case really starts with
            // none.
            c->cmdUndo_Click();
        });
        w->btn[5]->click();
        Settle();
        ASSERT_EQ(messages.texts(), QStringList{k.message});
        EXPECT_EQ(messages.messages[0].style, modStandard::vbInformation);
        EXPECT_FALSE(w->session().started());
    }
}

TEST_F(StatisticWindowTest, TheShareOfBusinessIsReadInTheUsersNotation)
{
    // With Italian as the default locale the comma is the decimal sign, so "99,9" reads as a
    // number just under 100.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Both ends are excluded: 0 and 100 are refused, while 0,5 and 99,9 pass.
    const struct {
        QString typed;
        bool accepted;
    } cases[] = {{"100", false}, {"0", false},   {"-5", false}, {"abc", false},
                 {"", false},    {"99,9", true}, {"0,5", true}};
    frmStatistic* w = open([](frmChooseStat* c) { c->cmdUndo_Click(); });
    ASSERT_TRUE(w);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        messages.messages.clear();
        OnModal<frmChooseStat>([&k](frmChooseStat* c) {
            // Qt signals no change when the same index is set again. After "99,9" was accepted the
            // list already stands at 3, so the detour through 0 is what makes the share return to
            // 80.
            c->cmbStatistics->setCurrentIndex(0);
            c->cmbStatistics->setCurrentIndex(3);
            EXPECT_TRUE(c->txtPerc->isVisible());
            EXPECT_EQ(c->txtPerc->text(), "80");
            // An accepted case leaves the group ticked for the next one, and a second click would
            // untick it.
            if (!c->chkGroup[0]->isChecked())
                c->chkGroup[0]->click();
            TypePercentage(c, k.typed);
            c->cmdOK_Click();
            // Still visible means refused: the field is emptied and focused for a new try. An
            // accepted choice has already closed the chooser, so Undo is only for this branch.
            if (c->isVisible()) {
                EXPECT_TRUE(c->txtPerc->text().isEmpty());
                EXPECT_EQ(c->focusWidget(), c->txtPerc);
                c->cmdUndo_Click();
            }
        });
        w->btn[5]->click();
        Settle();
        if (k.accepted) {
            EXPECT_TRUE(messages.messages.isEmpty());
            // The name keeps the text as typed, comma included: "NUMBER OF CUSTOMERS FOR 99,9% OF
            // BUSINESS".
            EXPECT_EQ(w->session().choice.statisticName, "NUMBER OF CUSTOMERS FOR " + k.typed + "% OF BUSINESS");
        } else {
            EXPECT_EQ(messages.texts(), QStringList{kInvalidPercentage});
        }
    }
}

TEST_F(StatisticWindowTest, AnEmptyShareBecomesZeroAndUndoBringsBackTheChoiceInForce)
{
    // This first choice is accepted with the share of 80 that the fourth statistic brings along,
    // and becomes the state that Undo must restore below.
    frmStatistic* w = open([](frmChooseStat* c) {
        c->cmbStatistics->setCurrentIndex(3);
        c->chkGroup[0]->click();
        c->opt[0][1]->click();
        c->cmdOK_Click();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->session().choice.statistic, 3);
    OnModal<frmChooseStat>([](frmChooseStat* c) {
        TypePercentage(c, QString());
        // The zero is filled in when the focus moves away, not while the field is being emptied,
        // so the check has to follow this line.
        c->cmbStatistics->setFocus(); // leaves the field
        EXPECT_EQ(c->txtPerc->text(), "0");
        c->chkGroup[2]->click();
        c->cmdUndo_Click();
        EXPECT_EQ(c->txtPerc->text(), "80") << "the fourth statistic, restored, brings its share back";
        EXPECT_FALSE(c->chkGroup[2]->isChecked());
        EXPECT_TRUE(c->chkGroup[0]->isChecked());
        EXPECT_TRUE(c->opt[0][1]->isChecked());
    });
    w->btn[5]->click();
    Settle();
}
