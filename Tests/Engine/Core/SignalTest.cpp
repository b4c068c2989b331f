/*
 * Checks a signal that calls its listeners in the order they were added. A listener is identified
 * either by its owner together with a member function, or by the handle returned for a callable.
 * The tests cover changes made to the list while it is being run, and a listener whose owning
 * component has been destroyed before the next run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Signal.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Listeners share one call log through the pointer, so the order of calls across several of them
// can be compared.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Clicked() { calls->push_back(name + ".Clicked"); }
    void Other() { calls->push_back(name + ".Other"); }
    void Valued(const std::string& value) { calls->push_back(name + "=" + value); }
};

}  // namespace

TEST(SignalTest, OwnerAndMemberPairingRemovesExactlyThatListener) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Signal<> clicked;

    // "Remove before add", run twice, binds once.
    for (int i = 0; i < 2; ++i) {
        // On the first pass there is nothing to remove, which is allowed and only returns false.
        clicked.RemoveListener(&a, &Listener::Clicked);
        clicked.AddListener(&a, &Listener::Clicked);
    }
    clicked.AddListener(&a, &Listener::Other);
    clicked.AddListener(&b, &Listener::Clicked);
    // The three are a.Clicked, once despite being added twice, then a.Other and b.Clicked.
    EXPECT_EQ(clicked.ListenerCount(), 3u);

    // Same member of another owner, or another member of the same owner, stays.
    EXPECT_TRUE(clicked.RemoveListener(&a, &Listener::Clicked));
    EXPECT_FALSE(clicked.RemoveListener(&a, &Listener::Clicked));
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Other", "b.Clicked"}));
}

TEST(SignalTest, CallablesAreRemovedByHandleAndArgumentsArePassed) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Signal<std::string> changed;
    changed.AddListener(&a, &Listener::Valued);
    // A lambda has no owner and member to look it up by, so the handle is kept for removing it.
    ListenerHandle handle =
        changed.AddListener([&](std::string value) { calls.push_back("lambda=" + value); });
    changed.Invoke("12");
    EXPECT_TRUE(changed.RemoveListener(handle));
    changed.Invoke("3");
    EXPECT_EQ(calls, (std::vector<std::string>{"a=12", "lambda=12", "a=3"}));
}

TEST(SignalTest, ListenersMayChangeTheListDuringARun) {
    std::vector<std::string> calls;
    Signal<> clicked;
    ListenerHandle second;
    ListenerHandle self;
    // The handles are captured by reference because they get their values only when AddListener
    // returns, which is before the first Invoke.
    self = clicked.AddListener([&] {
        calls.push_back("first");
        // The lambda still reads its captures after this line, so the signal must keep the
        // callable alive until it returns, even once removed.
        clicked.RemoveListener(self);    // itself
        clicked.RemoveListener(second);  // a later one: not called in this run
        clicked.AddListener([&] { calls.push_back("added"); });
    });
    second = clicked.AddListener([&] { calls.push_back("second"); });
    clicked.AddListener([&] { calls.push_back("third"); });

    // The first listener removes itself and the second, so the third is the next to run. "added"
    // joined during this run and is first called in the next one, after "third".
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));

    // Clearing everything from inside a run stops the rest of it.
    calls.clear();
    Signal<> reset;
    reset.AddListener([&] { reset.RemoveAllListeners(); });
    reset.AddListener([&] { calls.push_back("after clear"); });
    reset.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reset.ListenerCount(), 0u);
}

namespace {

class Counter : public Component {
public:
    int count = 0;
    void Hit() { ++count; }
};

}  // namespace

TEST(SignalTest, ListenerOfADestroyedComponentIsSkippedAndCopiesStartEmpty) {
    World world;
    Counter* counter = Node::Create("C")->AddComponent<Counter>();
    Signal<> clicked;
    clicked.AddListener(counter, &Counter::Hit);
    clicked.Invoke();
    EXPECT_EQ(counter->count, 1);

    // A copied signal takes no listeners along, so copying an object that has a signal does not
    // bind the old listeners twice.
    Signal<> copy = clicked;
    EXPECT_EQ(copy.ListenerCount(), 0u);

    // The flush completes the destruction; after it counter dangles and must not be read, so the
    // test looks at the listener count instead.
    Destroy(counter);
    world.FlushDestroyed();
    clicked.Invoke();  // would touch freed memory if the listener were called
    EXPECT_EQ(clicked.ListenerCount(), 0u);
}
