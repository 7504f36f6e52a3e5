#include "decrypt.h"
#include "tasks_fixture.h"

namespace {

using platform::MessageButton;
using tasks::Dulem_n;

const QString kHintHead = QStringLiteral("Имате достъп до допълнително упътване за въпроса");

TEST_F(TasksScreenTest, HintFieldReadsTheAnnouncementAnEmptyLineAndTheHint) {
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    screen->ShowHint();
    const QString expected =
        kHintHead + QStringLiteral("\r\n\r\n") + tables.Dulem_Zad.Uslowie_L(2).entry(0);
    EXPECT_EQ(text(Dulem_n::kHintField), expected);
    tables.Dulem_Zad.Uslowie_L(2).setEntry(0, QStringLiteral("друго"));
    screen->ShowHint();
    EXPECT_EQ(text(Dulem_n::kHintField), expected);
}

TEST_F(TasksScreenTest, ScrambledLessonTakesTheHintFromLineOneAndDescramblesIt) {
    setSwitch(model::kScrambledSwitch, true);
    tables.Dulem_Zad.Uslowie_L(2).setEntry(0, QStringLiteral("не този"));
    tables.Dulem_Zad.Uslowie_L(2).setEntry(1, *tasks::scrambleLine(QStringLiteral("Дъно!")));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    screen->ShowHint();
    EXPECT_EQ(text(Dulem_n::kHintField), kHintHead + QStringLiteral("\r\n\r\nДъно!"));
}

// Pictures 3 and 4 illustrate task 2's condition and solution, 5 and 6 task 1's.
class SolutionAccessTest : public TasksScreenTest {
  protected:
    void SetUp() override {
        TasksScreenTest::SetUp();
        for (int p = 3; p <= 6; ++p) {
            tables.Dulem_Gra.Grafika_G(p) = {QStringLiteral(":/p%1.png").arg(p), 900, 900};
        }
        tables.Dulem_Gra.Spi_GR(1).setEntry(2, QStringLiteral("3"));
        tables.Dulem_Gra.Spi_GR(2).setEntry(2, QStringLiteral("4"));
        tables.Dulem_Gra.Spi_GR(1).setEntry(1, QStringLiteral("5"));
        tables.Dulem_Gra.Spi_GR(2).setEntry(1, QStringLiteral("6"));
        setTask(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
        setTask(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
    }
    QString picture() const { return screen->Picture_Un_0.picture().ref; }
};

TEST_F(SolutionAccessTest, SwitchSixOffRefusesTaskTwoAndKeepsTheConditionPicture) {
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    EXPECT_EQ(text(Dulem_n::kSolutionField),
              QStringLiteral("Нямате достъп за раглеждане на решението!"));
    EXPECT_EQ(picture(), QStringLiteral(":/p3.png"));
    tick(5);
    EXPECT_EQ(text(Dulem_n::kSolutionField),
              QStringLiteral("Нямате достъп за раглеждане на решението!"));
    EXPECT_FALSE(screen->mnu_ZapReshen[3].isVisible());
}

TEST_F(SolutionAccessTest, TaskOneIsAlwaysOpenedWithItsSolutionPicture) {
    openScreen();
    ticksUntilLocked(20);
    const model::List& lines = tables.Dulem_Zad.Uslowie_L(1);
    QString expected;
    for (int j = 11; j <= 40; ++j) {
        expected += QStringLiteral("\r\n") + lines.entry(j);
    }
    ASSERT_EQ(lines.count(), 41);
    EXPECT_EQ(text(Dulem_n::kSolutionField), expected);
    EXPECT_EQ(picture(), QStringLiteral(":/p6.png"));
    EXPECT_TRUE(screen->mnu_ZapReshen[3].isVisible());

    chooseTask(2, {MessageButton::Yes});
    EXPECT_FALSE(screen->mnu_ZapReshen[3].isVisible());
    EXPECT_EQ(picture(), QStringLiteral(":/p3.png"));
}

TEST_F(SolutionAccessTest, SwitchSixOnOpensEveryTask) {
    setSwitch(6, true);
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    EXPECT_TRUE(text(Dulem_n::kSolutionField).startsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(picture(), QStringLiteral(":/p4.png"));
}

}  // namespace
