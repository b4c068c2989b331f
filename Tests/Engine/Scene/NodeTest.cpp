/*
 * Checks the node tree without any components: sibling order, lookup by name and path, changes of
 * parent, roots that outlive a scene, and references to destroyed nodes. Each test creates its
 * World first and then builds a small tree with Node::Create. Order is compared through lists of
 * names, and refused operations are recognised by an unchanged tree and a logged message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Keeps the order of the nodes, and makes a failed comparison print names instead of addresses.
std::vector<std::string> NamesOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (const Node* node : nodes) names.push_back(node->Name());
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(NodeTest, SiblingOrderMovesAndClamps) {
    World world;
    Node* parent = Node::Create("P");
    for (const char* name : {"A", "B", "C", "D"}) Node::Create(name, parent);
    Node* a = parent->Find("A");
    Node* d = parent->Find("D");

    a->SetAsLastSibling();
    EXPECT_EQ(NamesOf(parent->Children()), (Names{"B", "C", "D", "A"}));
    d->SetAsFirstSibling();
    EXPECT_EQ(NamesOf(parent->Children()), (Names{"D", "B", "C", "A"}));
    // The index is the position the node ends up at: D, B, C, A becomes D, A, B, C.
    a->SetSiblingIndex(1);
    EXPECT_EQ(NamesOf(parent->Children()), (Names{"D", "A", "B", "C"}));
    // Past the end, so it is clamped to the last place, index 3 of four children. A negative index
    // is clamped to 0.
    d->SetSiblingIndex(99);
    EXPECT_EQ(NamesOf(parent->Children()), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(d->GetSiblingIndex(), 3);
    a->SetSiblingIndex(-5);
    EXPECT_EQ(a->GetSiblingIndex(), 0);

    // Roots have an order too.
    Node* second = Node::Create("Second");
    second->SetAsFirstSibling();
    EXPECT_EQ(NamesOf(world.SceneRoots()), (Names{"Second", "P"}));
}

TEST(NodeTest, FindLooksAtDirectChildrenAndWalksPaths) {
    World world;
    Node* root = Node::Create("Root");
    Node* panel = Node::Create("Panel", root);
    Node* hiddenButton = Node::Create("Button", panel);
    hiddenButton->SetActive(false);
    // Shares its name with the hidden button, so the lookups below have to settle on the first
    // match.
    Node::Create("Button", panel);
    Node* label = Node::Create("Label", hiddenButton);

    EXPECT_EQ(root->Find("Panel"), panel);
    EXPECT_EQ(root->Find("Button"), nullptr);        // not a direct child
    EXPECT_EQ(panel->Find("Button"), hiddenButton);  // first match, inactive or not
    // Each part is looked up among the direct children of the node found before it. The label
    // hangs under the first button, so the path works only through that one.
    EXPECT_EQ(root->Find("Panel/Button/Label"), label);
    EXPECT_EQ(root->Find("Panel/Missing/Label"), nullptr);
    // An empty path finds nothing; it does not stand for the node itself.
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(label->Path(), "Root/Panel/Button/Label");
    EXPECT_EQ(label->Root(), root);
}

TEST(NodeTest, SetParentMovesActivityAndRefusesCycles) {
    World world;
    LogCapture log;
    Node* inactive = Node::Create("Inactive");
    inactive->SetActive(false);
    Node* item = Node::Create("Item");
    Node* child = Node::Create("Child", item);

    item->SetParent(inactive);
    EXPECT_EQ(item->Parent(), inactive);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // A node that changes parent is appended after the existing children.
    EXPECT_EQ(inactive->Child(inactive->ChildCount() - 1), item);

    inactive->SetParent(child);  // would put a node under its own descendant
    EXPECT_EQ(inactive->Parent(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    // The child was inactive only because of an ancestor, so leaving that ancestor makes it active
    // again without a SetActive call.
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(NamesOf(world.SceneRoots()), (Names{"Inactive", "Item"}));
}

TEST(NodeTest, KeptRootsSurviveDestroyingTheScene) {
    World world;
    LogCapture log;
    Node* kept = Node::Create("Kept");
    Node* keptChild = Node::Create("KeptChild", kept);
    kept->KeepAcrossSceneLoads();
    keptChild->KeepAcrossSceneLoads();  // only roots can be kept
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    Ref<Node> scene = Node::Create("Scene");

    // The child's own request was refused; it counts as kept because its root is.
    EXPECT_TRUE(keptChild->IsKeptAcrossSceneLoads());
    EXPECT_FALSE(scene->IsKeptAcrossSceneLoads());
    // Scene roots are listed ahead of kept ones, although "Kept" was created first.
    EXPECT_EQ(NamesOf(world.Roots()), (Names{"Scene", "Kept"}));

    world.DestroySceneRoots();
    world.FlushDestroyed();
    EXPECT_EQ(scene, nullptr);
    EXPECT_EQ(NamesOf(world.Roots()), (Names{"Kept"}));

    // A kept node's child moved to the top stays with the kept roots.
    keptChild->SetParent(nullptr);
    EXPECT_EQ(NamesOf(world.KeptRoots()), (Names{"Kept", "KeptChild"}));
}

TEST(NodeTest, ReferencesReadNullOnceTheObjectIsGone) {
    // Declared outside the block so that it is still there to be read after the world is gone.
    Ref<Node> outlived;
    {
        World world;
        Node* node = Node::Create("N");
        outlived = node;
        Ref<Node> copy = outlived;
        EXPECT_EQ(copy, node);
        EXPECT_EQ(copy->Name(), "N");
        Destroy(node);
        Destroy(node);             // twice is harmless
        EXPECT_NE(copy, nullptr);  // until the end of the frame
        world.Step(0.1);
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(copy.Get(), nullptr);

        Node* survivor = Node::Create("S");
        // Now refers to a node nobody destroyed, so the last check depends on the world's end and
        // not on the earlier Destroy.
        outlived = survivor;
    }
    // The world's end destroys what it holds.
    EXPECT_FALSE(outlived);
}
