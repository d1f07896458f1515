// The two-tree editor: moves keep the hierarchy, raise their events in order
// and can be vetoed; gestures follow the same rules.
#include "clsTrees.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

namespace {
// One signal as the editor raised it. The defaulted comparison lets a test compare a whole
// sequence at once, and so its order too; the last flag of the signals is not recorded.
struct Event {
    QString kind;
    QString key;
    bool add;
    int level;
    bool operator==(const Event&) const = default;
};

// Catalogue: two roots, group G1 with items a, b; group G2 with item c; root R3 empty.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eight nodes in all, the count the tests expect when the catalogue is untouched. Roots
        // are level 1, so MinLevel 3 lets items move, and MoveGroup lets G1 and G2 at level 2 move
        // as well.
        st.add({}, "R1", "Root 1", "R");
        st.add("R1", "G1", "Group 1", "Group");
        st.add("G1", "G1.a", "a", "Item");
        st.add("G1", "G1.b", "b", "Item");
        st.add({}, "R2", "Root 2", "R");
        st.add("R2", "G2", "Group 2", "Group");
        st.add("G2", "G2.c", "c", "Item");
        st.add({}, "R3", "Root 3", "R");
        ed.InitTrees(&st, &dyn);
        ed.setMoveGroup(true);
        ed.setMinLevel(3);
        // A functor connected without a context object runs inside the emit, so cancel is already
        // set when the editor looks at it. veto is read at each signal, which lets a test switch
        // it on halfway.
        QObject::connect(&ed, &clsTrees::BeforeMoveNodes,
                         [this](const QString& k, bool add, int level, bool, bool& cancel) {
                             events.push_back({"before", k, add, level});
                             cancel = veto;
                         });
        QObject::connect(&ed, &clsTrees::MoveNode, [this](const QString& k, bool add, int level, bool) {
            events.push_back({"move", k, add, level});
        });
        QObject::connect(&ed, &clsTrees::AfterMoveNodes, [this](const QString& k, bool add, int level, bool) {
            events.push_back({"after", k, add, level});
        });
    }
    // Keys in index order, which places a parent ahead of its children and so shows the shape of
    // the tree as well as its content.
    QStringList keys(const clsTreeNodes& t) const
    {
        QStringList out;
        for (int i = 0; i < t.count(); ++i)
            out << t.at(i)->key;
        return out;
    }
    // AddNode and RemoveNode take the key by reference and may change it. The copy lets tests pass
    // literals; a test that checks the change calls the editor directly.
    bool add(QString key) { return ed.AddNode(key); }
    bool remove(QString key) { return ed.RemoveNode(key); }

    // Declared before ed and therefore destroyed after it, since the editor works on both trees
    // through the pointers given to InitTrees.
    clsTreeNodes st, dyn;
    clsTrees ed;
    std::vector<Event> events;
    bool veto = false;
};
}

// before and after are raised once, for the node asked for, while move is raised for each node
// copied. R1 comes first because a child needs its parent in the target tree.
TEST_F(EditorTest, GroupMovesInWithAncestorsAndItems)
{
    EXPECT_TRUE(add("G1"));
    EXPECT_EQ(keys(dyn), (QStringList{"R1", "G1", "G1.a", "G1.b"}));
    EXPECT_EQ(dyn.find("G1.a")->parent->key, "G1");
    EXPECT_EQ(st.count(), 8); // copying leaves the catalogue alone
    std::vector<Event> expected{{"before", "G1", true, 2}, {"move", "R1", true, 1}, {"move", "G1", true, 2},
                                {"move", "G1.a", true, 3}, {"move", "G1.b", true, 3}, {"after", "G1", true, 2}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(dyn.selected()->key, "G1");
}

// R1 and G1 are in the target already, so move is raised for G1.b alone and no second copy of the
// group appears.
TEST_F(EditorTest, ItemJoinsExistingCopyOfItsGroup)
{
    add("G1.a");
    events.clear();
    add("G1.b");
    EXPECT_EQ(keys(dyn), (QStringList{"R1", "G1", "G1.a", "G1.b"}));
    std::vector<Event> expected{{"before", "G1.b", true, 3}, {"move", "G1.b", true, 3}, {"after", "G1.b", true, 3}};
    EXPECT_EQ(events, expected);
}

// The before signal precedes the check for anything left to copy, so a handler can't take it as
// proof that a move will follow. after is missing here, and the call returns false.
TEST_F(EditorTest, MovingInWhatIsThereRaisesOnlyBefore)
{
    add("G1");
    events.clear();
    EXPECT_FALSE(add("G1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "before");
}

// Removal runs from the bottom up: the item, then G1 and R1 as each is left without children.
// after still names the node that was asked for.
TEST_F(EditorTest, LastItemOutTakesEmptyAncestorsAlong)
{
    add("G1.a");
    events.clear();
    EXPECT_TRUE(remove("G1.a"));
    EXPECT_EQ(dyn.count(), 0);
    EXPECT_EQ(st.count(), 8);
    std::vector<Event> expected{{"before", "G1.a", false, 3}, {"move", "G1.a", false, 3},
                                {"move", "G1", false, 2},     {"move", "R1", false, 1},
                                {"after", "G1.a", false, 3}};
    EXPECT_EQ(events, expected);
}

// Each vetoed call returns false and leaves a single before behind, so two calls make two events.
TEST_F(EditorTest, VetoedMoveChangesNothing)
{
    add("G1.a");
    events.clear();
    veto = true;
    EXPECT_FALSE(add("G2"));
    EXPECT_FALSE(remove("G1.a"));
    EXPECT_EQ(keys(dyn), (QStringList{"R1", "G1", "G1.a"}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "before");
    EXPECT_EQ(events[1].kind, "before");
}

// The key is an output too: an unknown one comes back empty, and not even before is raised.
TEST_F(EditorTest, UnknownKeyIsEmptiedAndMovesNothing)
{
    QString key = "nope";
    EXPECT_FALSE(ed.AddNode(key));
    EXPECT_TRUE(key.isEmpty());
    EXPECT_TRUE(events.empty());
}

// With an empty key the selected node of the source tree is used, and its key is written back to
// the caller.
TEST_F(EditorTest, EmptyKeyTakesTheSelectedNode)
{
    st.setSelected("G2.c");
    QString key;
    EXPECT_TRUE(ed.AddNode(key));
    EXPECT_EQ(key, "G2.c");
}

// Without MoveGroup a node above MinLevel is refused before any signal, unlike a node that is
// merely present already. R3 is refused even with MoveGroup, having no descendant at level 3, and
// AddAllNode passes it over for the same reason.
TEST_F(EditorTest, MovabilityFollowsMinLevelAndMoveGroup)
{
    ed.setMoveGroup(false);
    EXPECT_FALSE(add("G1")); // level 2 below MinLevel 3
    EXPECT_FALSE(add("R3"));
    EXPECT_TRUE(events.empty());
    ed.setMoveGroup(true);
    EXPECT_FALSE(add("R3")); // nothing movable below it
    ed.AddAllNode();         // roots with a movable descendant
    EXPECT_EQ(keys(dyn), (QStringList{"R1", "G1", "G1.a", "G1.b", "R2", "G2", "G2.c"}));
    events.clear();
    ed.RemoveAllNode();
    EXPECT_EQ(dyn.count(), 0);
    ed.RemoveAllNode(); // on an empty tree: nothing at all
    // One after for each of the two roots removed, R1 and R2; the call on the empty tree adds
    // none.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.kind == "after"; }), 2);
}

// The source loses G2.c and then G2 and R2, which it leaves empty. Moving the item back restores
// it to the catalogue and clears the target.
TEST_F(EditorTest, MoveEffectMovesInsteadOfCopying)
{
    ed.setMoveEffect(true);
    add("G2.c");
    EXPECT_EQ(keys(dyn), (QStringList{"R2", "G2", "G2.c"}));
    EXPECT_FALSE(st.contains("G2.c"));
    EXPECT_FALSE(st.contains("G2"));
    EXPECT_FALSE(st.contains("R2"));
    remove("G2.c");
    EXPECT_TRUE(st.contains("G2.c"));
    EXPECT_EQ(dyn.count(), 0);
}

TEST_F(EditorTest, PropertyRulesRaiseErrors)
{
    // Returns the text of the error that fn raises, or an empty string when it raises none, so a
    // missing error fails the comparison.
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.source(), "clsTrees");
            EXPECT_EQ(e.number(), kTreesObjectError);
            return e.description();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { ed.setMinLevel(0); }), "Invalid Value for MinLevel !");
    EXPECT_EQ(message([&] { ed.setMinLevel(-2); }), "Invalid Value for MinLevel !");
    EXPECT_EQ(ed.MinLevel(), 3);
    ed.setMinLevel(-1);
    // Whichever of the two settings comes second raises the error, so the pair is tried in both
    // orders. A refused setter leaves the old value in place.
    EXPECT_EQ(message([&] { ed.setMoveEffect(true); }), "Incompatible Move Effect with MinLevel -1 !");
    EXPECT_FALSE(ed.MoveEffect());
    ed.setMinLevel(1);
    ed.setMoveEffect(true);
    EXPECT_EQ(message([&] { ed.setMinLevel(-1); }), "Incompatible Move Effect with MinLevel -1 !");
}

// With -1 a node qualifies by having no children, not by its depth: R3 at level 1 and G2.c at
// level 3 both move. R3 stands first because it was added first.
TEST_F(EditorTest, MinLevelMinusOneMovesLeaves)
{
    ed.setMoveGroup(false);
    ed.setMinLevel(-1);
    EXPECT_TRUE(add("R3")); // a root without children is a leaf
    EXPECT_TRUE(add("G2.c"));
    EXPECT_EQ(keys(dyn), (QStringList{"R3", "R2", "G2", "G2.c"}));
}

// MousePress arms a drag, MouseMoveStartsDrag tells whether it begins, and Drop names the target
// tree first and the source second. DoubleClick and KeyPress carry no key and act on the node that
// NodeClick selected, so the click must come first.
TEST_F(EditorTest, GesturesDragDoubleClickAndKeys)
{
    // Drag from the static tree onto the dynamic one.
    ed.MousePress(TreeSide::Static, "G1.a", true);
    EXPECT_TRUE(ed.MouseMoveStartsDrag(TreeSide::Static, true));
    ed.Drop(TreeSide::Dinamic, TreeSide::Static);
    EXPECT_TRUE(dyn.contains("G1.a"));
    // A drop back onto the tree it came from does nothing.
    ed.MousePress(TreeSide::Static, "G1.b", true);
    ed.Drop(TreeSide::Static, TreeSide::Static);
    EXPECT_FALSE(dyn.contains("G1.b"));
    // A root cannot be dragged; the right button never arms a drag.
    ed.MousePress(TreeSide::Static, "R3", true);
    EXPECT_FALSE(ed.MouseMoveStartsDrag(TreeSide::Static, true));
    ed.MousePress(TreeSide::Static, "G1.b", false);
    EXPECT_FALSE(ed.MouseMoveStartsDrag(TreeSide::Static, true));
    // Double click moves leaves only; a group just expands in the view.
    ed.NodeClick(TreeSide::Static, "G2");
    ed.DoubleClick(TreeSide::Static);
    EXPECT_FALSE(dyn.contains("G2"));
    ed.NodeClick(TreeSide::Static, "G2.c");
    ed.DoubleClick(TreeSide::Static);
    EXPECT_TRUE(dyn.contains("G2.c"));
    // Delete on the dynamic tree removes a whole subtree; Space on the static one adds.
    ed.NodeClick(TreeSide::Dinamic, "R1");
    ed.KeyPress(TreeSide::Dinamic, clsTrees::kKeyDelete);
    EXPECT_FALSE(dyn.contains("R1"));
    ed.NodeClick(TreeSide::Static, "G1.b");
    ed.KeyPress(TreeSide::Static, clsTrees::kKeySpace);
    EXPECT_TRUE(dyn.contains("G1.b"));
}

// The lock stops double click, key and drag alike, while a direct AddNode call still works; code
// that must respect the lock has to ask for it itself.
TEST_F(EditorTest, LockedBlocksGesturesButNotMethods)
{
    ed.setLocked(true);
    ed.NodeClick(TreeSide::Static, "G1.a");
    ed.DoubleClick(TreeSide::Static);
    ed.KeyPress(TreeSide::Static, clsTrees::kKeySpace);
    ed.MousePress(TreeSide::Static, "G1.a", true);
    ed.Drop(TreeSide::Dinamic, TreeSide::Static);
    EXPECT_EQ(dyn.count(), 0);
    EXPECT_TRUE(add("G1.a"));
}
