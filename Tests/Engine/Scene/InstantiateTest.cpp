/*
 * Checks that Instantiate copies a node with its children, components and field values. References
 * listed in a type's Fields() are redirected into the copy when they point inside the copied
 * subtree and keep their target when they point outside. The Card component holds such references
 * in several shapes, singly and inside containers, and notes in Awake whether the redirection had
 * already happened. The other test covers a copy placed under its own original, a component that
 * cannot be copied, and a null argument.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/RecordJson.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

class Label : public Component {
public:
    std::string text = "label";
    static constexpr auto Fields() { return std::tuple{Field("text", &Label::text)}; }
};

// Not a component, but its own Fields() lets the copying reach the references nested inside Card's
// optional slot.
struct SlotRefs {
    Ref<Label> label;
    Ref<Node> icon;
    static constexpr auto Fields() {
        return std::tuple{Field("label", &SlotRefs::label), Field("icon", &SlotRefs::icon)};
    }
};

class Card : public Component {
public:
    // Points at the root of the copied subtree, so the root has to be redirected too and not just
    // the nodes below it.
    Ref<Node> self;
    Ref<Label> title;        // inside the copied subtree
    Ref<Component> outside;  // outside it
    std::vector<Ref<Label>> labels;
    std::array<Ref<Node>, 2> corners;
    std::optional<SlotRefs> slot;
    Ref<Label> unlisted;  // not in Fields(): copied as is
    int awakeCalls = 0;
    bool titleWasCopyAtAwake = false;

    static constexpr auto Fields() {
        return std::tuple{Field("self", &Card::self),       Field("title", &Card::title),
                          Field("outside", &Card::outside), Field("labels", &Card::labels),
                          Field("corners", &Card::corners), Field("slot", &Card::slot)};
    }

protected:
    void Awake() override {
        ++awakeCalls;
        // True only if the title was redirected before Awake ran. On the template it gives false,
        // because the title is still null when AddComponent wakes the card.
        titleWasCopyAtAwake = title && title->GetNode().IsChildOf(&GetNode());
    }
};

// Copying is refused for a type without a copy constructor.
class Unique : public Component {
public:
    // Declaring the copy constructor suppresses the implicit default one, which AddComponent needs
    // here.
    Unique() = default;
    Unique(const Unique&) = delete;
};

}  // namespace

TEST(InstantiateTest, CopyKeepsTreeAndValuesAndPointsInnerReferencesIntoTheCopy) {
    World world;
    Node* outsideNode = Node::Create("Outside");
    Label* outsideLabel = outsideNode->AddComponent<Label>();

    Node* template_ = Node::Create("Template");
    template_->SetActive(false);
    template_->Transform().SetSizeDelta({556, 64});
    Node* titleNode = Node::Create("Title", template_);
    Label* title = titleNode->AddComponent<Label>();
    title->text = "original";
    Node* icon = Node::Create("Icon", template_);
    icon->SetActive(false);
    Card* card = template_->AddComponent<Card>();
    card->self = template_;
    card->title = title;
    card->outside = outsideLabel;
    // Mixes an inner and an outer target, so each element has to be judged on its own.
    card->labels = {title, outsideLabel};
    card->corners = {icon, outsideNode};
    card->slot = SlotRefs{title, icon};
    card->unlisted = title;
    card->awakeCalls = 0;  // fields are copied, so count only the copy's own wake-ups

    Node* column = Node::Create("Column");
    // The whole node is copied although a component is passed; the result is the matching
    // component on the new node.
    Card* copy = Instantiate(card, column);
    ASSERT_NE(copy, nullptr);
    Node& copyNode = copy->GetNode();
    EXPECT_EQ(copyNode.Parent(), column);
    EXPECT_EQ(copyNode.Name(), "Template");
    EXPECT_FALSE(copyNode.ActiveSelf());
    EXPECT_EQ(copyNode.Transform().SizeDelta(), (Vector2{556, 64}));
    Node* copyTitle = copyNode.Find("Title");
    Node* copyIcon = copyNode.Find("Icon");
    ASSERT_NE(copyTitle, nullptr);
    ASSERT_NE(copyIcon, nullptr);
    EXPECT_FALSE(copyIcon->ActiveSelf());
    EXPECT_EQ(copyTitle->GetComponent<Label>()->text, "original");

    EXPECT_EQ(copy->self, &copyNode);
    EXPECT_EQ(copy->title, copyTitle->GetComponent<Label>());
    EXPECT_EQ(copy->outside, outsideLabel);
    EXPECT_EQ(copy->labels, (std::vector<Ref<Label>>{copyTitle->GetComponent<Label>(), outsideLabel}));
    EXPECT_EQ(copy->corners[0], copyIcon);
    EXPECT_EQ(copy->corners[1], outsideNode);
    EXPECT_EQ(copy->slot->label, copyTitle->GetComponent<Label>());
    EXPECT_EQ(copy->slot->icon, copyIcon);
    // Still points at the template's title, because only listed fields are redirected.
    EXPECT_EQ(copy->unlisted, title);

    // The copy woke once, with its references already pointing into the copy; the original is untouched.
    EXPECT_EQ(copy->awakeCalls, 1);
    EXPECT_TRUE(copy->titleWasCopyAtAwake);
    EXPECT_EQ(card->awakeCalls, 0);
    EXPECT_EQ(card->title, title);

    // Changing the copy leaves the template alone.
    copyTitle->GetComponent<Label>()->text = "copy";
    EXPECT_EQ(title->text, "original");
}

TEST(InstantiateTest, CopyUnderItsOwnOriginalCopiesOnceAndWakesActiveCopies) {
    World world;
    Node* original = Node::Create("Row");
    Node::Create("Cell", original)->AddComponent<Label>();
    // The parent is also the source, so the new node must not be copied into itself. The original
    // ends with the cell and the copy, two children, while the copy holds just a cell.
    Node* copy = Instantiate(original, original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(original->ChildCount(), 2u);
    EXPECT_EQ(copy->ChildCount(), 1u);
    EXPECT_TRUE(copy->Find("Cell")->GetComponent<Label>()->IsActiveAndEnabled());

    LogCapture log;
    Node* holder = Node::Create("Holder");
    holder->AddComponent<Unique>();
    Node* partial = Instantiate(holder);
    ASSERT_NE(partial, nullptr);
    // The node is still copied; only the component that cannot be copied is left out, with one
    // error logged.
    EXPECT_EQ(partial->GetComponent<Unique>(), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    // The cast selects the node version, since Instantiate takes component pointers as well and a
    // bare nullptr has no type to choose by.
    EXPECT_EQ(Instantiate(static_cast<Node*>(nullptr)), nullptr);
}
