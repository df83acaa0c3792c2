/*
 * Checks the containers, list helpers and state machine on small inputs whose results can be
 * worked out by hand. The tests need no engine, so they use plain TEST, and each builds its own
 * container. They concentrate on the moments when a container rearranges itself: reusing ids,
 * wrapping, growing, shrinking, evicting, or changing while it is walked or shared. Several steps
 * build on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/collections/bounded_cache.hpp"
#include "foundation/collections/common_collections.hpp"
#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/collections/point_map.hpp"
#include "foundation/collections/public_list.hpp"
#include "foundation/collections/ring_queue.hpp"
#include "foundation/collections/shared_list.hpp"
#include "foundation/data/state_machine.hpp"

namespace quillon {
namespace {

using Ints = std::vector<int>;

template <class Range>
Ints collect(const Range& range) {
    Ints items;
    for (const int item : range) {
        items.push_back(item);
    }
    return items;
}

// Ids are handed out from 0 in the order of the letters, so "abcd" gets 0 to 3.
Norvak::ConstantIndexedList<char> listOf(std::string_view letters) {
    Norvak::ConstantIndexedList<char> list;
    for (const char letter : letters) {
        list.addElement(letter);
    }
    return list;
}

TEST(ConstantIndexedList, ReusesFreedIdsLowestFirst) {
    auto list = listOf("abcd");
    list.removeAt(2);
    list.removeAt(0);
    EXPECT_EQ(list.firstId(), 1);
    EXPECT_EQ(list.indexOf('d'), 3);
    EXPECT_THROW(list.set(2, 'x'), std::logic_error);
    // Braces evaluate their elements from left to right, so e, f and g are added in that order.
    // The freed ids 0 and 2 are used up before a new one, 4, is made.
    EXPECT_EQ((Ints{list.addElement('e'), list.addElement('f'), list.addElement('g')}),
              (Ints{0, 2, 4}));

    list.removeAt(4);
    list.removeAt(3);
    // count() includes freed places, so it stays at 5 until trim() cuts the two at the end. The
    // next new id is then 3 again.
    EXPECT_EQ(list.count(), 5);
    list.trim();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.addElement('h'), 3);
}

TEST(ConstantIndexedList, WalkSeesChangesAheadOfIt) {
    auto list = listOf("abc");
    std::string seen;
    for (const auto [id, letter] : list) {
        seen += letter;
        // While standing on the first item, the walk gains d at id 3 and loses b. It reads the
        // live list, so it meets d and skips the gap.
        if (id == 0) {
            list.addElement('d');
            list.removeAt(1);
        }
    }
    EXPECT_EQ(seen, "acd");
}

TEST(PointMap, FindsWhatIsStrictlyInsideHoweverItWasFilled) {
    for (const bool inBulk : {false, true}) {
        Norvak::PointMap<int> map;
        if (inBulk) {
            map.BeginEditing();
        }
        map.Add({1, 0, 0}, 1);
        map.Add({0.9f, 0, 0}, 2);
        map.Add({0, 0.5f, 0}, 3);
        map.Add({0, 2, 0}, 4);
        map.Add({-0.5f, 0, 0}, 5);
        if (inBulk) {
            map.EndEditing();
        }
        Ints found{99};
        map.FetchValuesInSphere({0, 0, 0}, 1, found);
        // The point at distance exactly 1 is left out. The values come ordered by x (-0.5, 0,
        // 0.9), not in the order they were added, and the 99 already in the output list is
        // cleared.
        EXPECT_EQ(found, (Ints{5, 3, 2}));
    }
}

TEST(Queue2, KeepsItsOrderWhenItWrapsAndGrows) {
    Queue2<int> queue;
    EXPECT_THROW(queue.Peek(), std::logic_error);
    for (int i = 1; i <= 6; ++i) {
        // Taking one out before adding 5 and 6 keeps the queue at four items, while its start
        // moves on. The 7 then makes it grow, and the order must survive the move to 12 places.
        if (i > 4) {
            queue.Dequeue();
        }
        queue.Enqueue(i);
    }
    EXPECT_EQ(collect(queue), (Ints{3, 4, 5, 6}));
    queue.Enqueue(7);
    EXPECT_EQ(queue.capacity(), 12);
    EXPECT_EQ(collect(queue.reverse()), (Ints{7, 6, 5, 4, 3}));
    EXPECT_EQ(queue.Peek(), 3);
    EXPECT_EQ(queue.Tail(), 7);
}

TEST(PublicList, KeepsBoundedSpareRoom) {
    PublicList<int> indices(6, 0.3f, 0);
    // Each pair is the size asked for and the length the array then has, and starts from the pair
    // before. Going from 12 to 10 keeps the two spare places; going from 3 to 1 does not, as two
    // spare places are too many beside one item.
    for (const auto& [size, length] : {std::pair{12, 12}, {10, 12}, {0, 0}, {3, 3}, {1, 1}}) {
        indices.setSize(size);
        EXPECT_EQ(std::ssize(indices.data), length) << size;
    }

    PublicList<int> list;
    for (const int item : {1, 2, 3}) {
        list.Add(item);
    }
    list.RemoveAt(0);
    // The place freed at the end is reset to 0 but stays in data, so readers must go by Size().
    EXPECT_EQ(list.data, (Ints{2, 3, 0}));
    EXPECT_EQ(list.Size(), 2);
}

TEST(CommonCollections, SlidesResizesAndSearches) {
    using namespace CommonCollections;
    Ints list{0, 1, 2, 3, 4};
    // Seven steps round a list of five are the same as two. Sliding by -2 then restores the first
    // order.
    Slide(list, 7);
    EXPECT_EQ(list, (Ints{3, 4, 0, 1, 2}));
    Slide(list, -2);
    // The result has seven items, not three: two made ones go in at index 2, and the old 2, 3 and
    // 4 keep their place at the end.
    setSize(
        3, list, [] { return 9; }, 1, 1);
    EXPECT_EQ(list, (Ints{0, 1, 9, 9, 2, 3, 4}));

    const auto top = findTop(Ints{5, 1, 5, 5, 8}, 2, std::minus<int>{});
    // Pairs are index and value, highest first. The value 5 stands at 0, 2 and 3, and index 2 is
    // the one expected.
    EXPECT_EQ(top, (std::vector<std::pair<int, int>>{{4, 8}, {2, 5}}));

    // 15 is as far from 10 as from 20 and goes to the lower index. Values beyond either end go to
    // the end item.
    for (const auto& [sought, index] : {std::pair{-4, 0}, {15, 1}, {16, 2}, {20, 2}, {99, 3}}) {
        EXPECT_EQ(FindNearest(Ints{0, 10, 20, 30}, [at = sought](int item) { return item - at; }),
                  index);
    }
}

TEST(NVCash, ForgetsItsOldestItem) {
    Ints evicted;
    NVCash<int> cache(2, [&](int item) { evicted.push_back(item); });
    for (const int item : {1, 2, 3}) {
        cache.addItem(item);
    }
    EXPECT_EQ(evicted, Ints{1});
    // Item 1 was evicted when 3 came in, so it cannot be removed again. pop() takes the newest
    // item, which leaves 2.
    EXPECT_FALSE(cache.removeItem(1));
    EXPECT_EQ(cache.pop(), 3);
    EXPECT_EQ(collect(cache.itemEnumerable()), Ints{2});
}

TEST(SharedList, CopiesShareTheirItemsUntilOneIsChanged) {
    SharedList<int> list = Ints{1, 2};
    const SharedList<int> copy = list;
    // Equal addresses prove that the copy shares storage. edit() must split it off before the
    // change, or the copy would see the 3.
    EXPECT_EQ(&copy[0], &list[0]);

    list.edit().push_back(3);
    EXPECT_EQ(copy.items(), (Ints{1, 2}));
    EXPECT_EQ(list.items(), (Ints{1, 2, 3}));
    SharedList<int> empty;
    // An empty list must also give edit() something to write to.
    empty.edit().push_back(4);
    EXPECT_EQ(empty.items(), Ints{4});
}

TEST(SharedListPool, KeepsListsThatAreAlikeOnceWhileOneLives) {
    SharedListPool<int> pool;
    // An optional, so that the list can be dropped while the pool lives on.
    auto first = std::make_optional<SharedList<int>>(Ints{1, 2});
    SharedList<int> same = Ints{1, 2};
    SharedList<int> other = Ints{2, 1};
    for (SharedList<int>* list : {&*first, &same, &other}) {
        pool.pool(*list);
    }
    EXPECT_EQ(&same[0], &(*first)[0]);
    EXPECT_NE(&other[0], &(*first)[0]);

    // These two lines let go of both users of {1, 2}. The pool must then take in an equal list
    // without relying on the one that has gone.
    first.reset();
    same = Ints{3};
    pool.sweep();
    SharedList<int> later = Ints{1, 2};
    pool.pool(later);
    EXPECT_EQ(later.items(), (Ints{1, 2}));
}

TEST(StateMachine, ConnectionsStayValidWhenAStateGoes) {
    StateMachine::StateMachineData<> machine;
    machine.states.resize(3);
    EXPECT_TRUE(machine.addConnection({}, 0, 2));
    EXPECT_TRUE(machine.addConnection({}, 2, 1));
    EXPECT_FALSE(machine.addConnection({}, 0, 2));
    EXPECT_FALSE(machine.addConnection({}, 1, 1));

    // State 2 moves down to index 1, so the connection from 0 must follow it from 2 to 1. The
    // connection from old state 2 led to the removed state and goes with it.
    machine.removeState(1);
    EXPECT_EQ(machine[0][0].targetStateIndex, 1);
    EXPECT_EQ(machine[1].Count(), 0);
}

}  // namespace
}  // namespace quillon
