#include "model/core/PropertiesProcessor.h"
#include "model/core/Property.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

// A processor over a fixed list of properties.
class ListProcessor : public PropertiesProcessorImpl {
public:
    // A kind of its own: the change flush does not update kind 0.
    int type() const override { return 212; }
    void gatherProperties() override
    {
        clearEntries();
        collectProperties(objects, transform());
    }
    void afterProcess() override { ++afterProcessRuns; }

    QList<bxObject> objects;
    int afterProcessRuns = 0;
};

class PropertiesProcessor : public ::testing::Test {
protected:
    void SetUp() override
    {
        bxPreferences::setDefaults();
        bxChangesController::instance()->flushChanges();
    }
    void TearDown() override { bxPreferences::setDefaults(); }

    ListProcessor* makeProcessor(bxObject& handle, const QList<bxObject>& objects, ListProcessor* top = nullptr)
    {
        auto* p = new ListProcessor;
        handle = bxObject(p);
        p->objects = objects;
        p->prepareData(top, QTransform());
        return p;
    }

    // A number property of a plain owner's attribute.
    bxPropertyDouble number(const char* name, double value, const char* expression = "")
    {
        bxObject owner(new ObjectImpl);
        owners.append(owner);
        bxPropertyDouble p = bxPropertyDouble::create(QString::fromLatin1(name), value, QStringLiteral("v"), owner);
        p.expression().setExpression(QString::fromLatin1(expression));
        return p;
    }

    bxPropertyPoint point(const char* name, const QPointF& at, const char* x = "", const char* y = "")
    {
        bxObject owner(new ObjectImpl);
        owners.append(owner);
        owner.setProperty(QStringLiteral("position"), at);
        bxPropertyPoint p =
            bxPropertyPoint::create(QString::fromLatin1(name), QStringLiteral("position"), bxPropertyPoint::Point, owner);
        p.setExpressionX(QString::fromLatin1(x));
        p.setExpressionY(QString::fromLatin1(y));
        return p;
    }

    QList<bxObject> owners;
};

TEST_F(PropertiesProcessor, EvaluatesThroughTheChainAndWritesBack)
{
    const bxPropertyDouble width = number("width", 500);
    const bxPropertyDouble shared = number("shared", 1);
    bxObject topHandle;
    ListProcessor* top = makeProcessor(topHandle, {width, shared});

    const bxPropertyDouble local = number("shared", 7);
    const bxPropertyPoint pin = point("pin", QPointF(3, 4), "width/2+shared", "shared*10");
    const bxPropertyDouble half = number("half", 0, "pin");
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {local, pin, half}, top);

    EXPECT_TRUE(p->update());
    // A name on both levels resolves to the entry of the top processor.
    EXPECT_EQ(pin.point(), QPointF(251, 10));
    EXPECT_EQ(half.value(), 10);  // the number entry is evaluated in the y pass
    EXPECT_TRUE(p->hasChanges());
    EXPECT_EQ(p->afterProcessRuns, 2);
}

TEST_F(PropertiesProcessor, ErrorsAndTheirTexts)
{
    const bxPropertyDouble missing = number("a", 1, "nothere+1");
    const bxPropertyDouble follows = number("b", 2, "a*2");
    const bxPropertyDouble self = number("c", 3, "c+1");
    const bxPropertyDouble ping = number("d", 4, "e");
    const bxPropertyDouble pong = number("e", 5, "d");
    const bxPropertyDouble broken = number("f", 6, "2+*3");
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {missing, follows, self, ping, pong, broken});
    p->update();

    EXPECT_EQ(missing.expression().error(), -2);
    EXPECT_EQ(PropertiesProcessorImpl::errorToStr(missing.expression().error()), QStringLiteral("variable not found"));
    // Fails with the name it refers to, without a code of its own.
    EXPECT_FALSE(follows.expression().hasError());
    EXPECT_FALSE(follows.expression().ready());
    EXPECT_EQ(follows.value(), 2);
    EXPECT_EQ(self.expression().error(), -1);
    EXPECT_EQ(ping.expression().error(), -1);
    EXPECT_EQ(pong.expression().error(), -1);
    EXPECT_EQ(PropertiesProcessorImpl::errorToStr(-1), QStringLiteral("expression is cycled"));
    EXPECT_GE(broken.expression().error(), 0);
    EXPECT_FALSE(PropertiesProcessorImpl::errorToStr(broken.expression().error()).isEmpty());
    EXPECT_EQ(PropertiesProcessorImpl::errorToStr(-3), QStringLiteral("undefined error"));
    EXPECT_EQ(PropertiesProcessorImpl::errorToStr(-7), QStringLiteral("undefined error"));
    EXPECT_TRUE(PropertiesProcessorImpl::errorToStr(16777215).isEmpty());
}

TEST_F(PropertiesProcessor, CompletionKeepsThePresentDistance)
{
    const struct {
        double at;
        const char* typed;
        const char* completed;
    } cases[] = {{112.5, "base+", "base+12.5"}, {97, "base+", "base-3"}, {100, "base-", "base"}};
    for (const auto& c : cases) {
        const bxPropertyDouble base = number("base", 100);
        const bxPropertyDouble entry = number("entry", c.at, c.typed);
        bxObject handle;
        ListProcessor* p = makeProcessor(handle, {base, entry});
        p->update();
        EXPECT_EQ(entry.expression().expression(), QString::fromLatin1(c.completed)) << c.typed;
        EXPECT_DOUBLE_EQ(entry.value(), c.at);
    }
}

TEST_F(PropertiesProcessor, LatchFollowsThePropertyWithoutUnderscore)
{
    const bxPropertyPoint top = point("top", QPointF(40, 700));
    const bxPropertyPoint latch = point("_top", QPointF(0, 0));
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {top, latch});
    EXPECT_TRUE(p->properties().contains(QStringLiteral("_top")));
    EXPECT_EQ(latch.expressionX().expression(), QStringLiteral("top"));
    EXPECT_EQ(latch.expressionY().expression(), QStringLiteral("top"));
    p->update();
    EXPECT_EQ(latch.point(), QPointF(40, 700));
}

TEST_F(PropertiesProcessor, SameNameReplacesOrTakesOver)
{
    const bxPropertyDouble first = number("n", 1);
    const bxPropertyDouble second = number("n", 2);
    const bxPropertyPoint a = point("pt", QPointF(1, 1));
    const bxPropertyPoint b = point("pt", QPointF(9, 9));
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {first, second, a, b});
    const PropertiesMap& map = p->properties();
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.value(QStringLiteral("n"))->value, 2);
    EXPECT_TRUE(map.value(QStringLiteral("pt"))->property == b);
    EXPECT_EQ(map.value(QStringLiteral("pt"))->point, QPointF(1, 1));  // keeps the first point
}

TEST_F(PropertiesProcessor, NoParametersAndNoEntries)
{
    const bxPropertyDouble a = number("a", 1, "2+2");
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {a});
    bxPreferences::setNoParameters(true);
    p->update();
    EXPECT_EQ(a.value(), 1);
    EXPECT_FALSE(p->hasChanges());
    bxPreferences::setNoParameters(false);
    p->update();
    EXPECT_EQ(a.value(), 4);

    bxObject emptyHandle;
    ListProcessor* empty = makeProcessor(emptyHandle, {});
    EXPECT_TRUE(empty->process());
    EXPECT_EQ(empty->afterProcessRuns, 0);
}

TEST_F(PropertiesProcessor, OutlivesItsTopProcessor)
{
    const bxPropertyDouble width = number("width", 10);
    const bxPropertyDouble twice = number("twice", 0, "width*2");
    bxObject handle;
    ListProcessor* p = nullptr;
    {
        bxObject topHandle;
        ListProcessor* top = makeProcessor(topHandle, {width});
        p = makeProcessor(handle, {twice}, top);
        p->update();
        EXPECT_EQ(twice.value(), 20);
    }
    // The top is gone: names it defined are no longer found, nothing crashes.
    EXPECT_EQ(p->topProcessor(), nullptr);
    p->update();
    EXPECT_EQ(twice.expression().error(), -2);
}

TEST_F(PropertiesProcessor, EditingABoundPropertyReevaluatesInTheFlush)
{
    const bxPropertyDouble base = number("base", 10);
    const bxPropertyDouble derived = number("derived", 0, "base*3");
    bxObject handle;
    ListProcessor* p = makeProcessor(handle, {base, derived});
    p->update();
    p->bindProperies();
    bxChangesController::instance()->flushChanges();
    ASSERT_EQ(derived.value(), 30);

    bxPropertyDouble(base).setValue(20);
    bxChangesController::instance()->flushChanges();
    EXPECT_EQ(derived.value(), 60);

    derived.expression().setExpression(QStringLiteral("base+1"));
    bxChangesController::instance()->flushChanges();
    EXPECT_EQ(derived.value(), 21);
}

} // namespace
