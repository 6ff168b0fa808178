#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A list of things that join and leave while the list is walked: the figures on the map,
// the floating texts, the bubbles, the used-item icons and the projectiles. Removing an
// element leaves a hole in its slot; a walk skips holes, tolerates any removal or addition
// made by the element it is visiting (elements added during a walk are not visited by it)
// and the holes are compacted once the outermost walk ends. A removed element stays alive
// until that compaction, then goes to the release hook (a pool) when there is one. With a
// cap, adding past it removes the oldest element. Owned by whoever owns the elements; `Ptr`
// is the owning handle (shared_ptr or unique_ptr).
template <typename T, typename Ptr = std::shared_ptr<T>>
class SafeList {
public:
    using Release = std::function<void(Ptr)>;

    // Walks the live elements oldest first; meant for loops that change nothing.
    class const_iterator {
    public:
        using value_type = Ptr;
        using difference_type = std::ptrdiff_t;
        using reference = const Ptr&;
        using pointer = const Ptr*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        const_iterator(const std::vector<Ptr>* slots, std::size_t index) : slots(slots), index(index) {
            skipHoles();
        }
        reference operator*() const { return (*slots)[index]; }
        pointer operator->() const { return &(*slots)[index]; }
        const_iterator& operator++() {
            ++index;
            skipHoles();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }

    private:
        void skipHoles() {
            while (index < slots->size() && !(*slots)[index]) ++index;
        }
        const std::vector<Ptr>* slots = nullptr;
        std::size_t index = 0;
    };

    explicit SafeList(std::size_t cap = 0, Release release = nullptr)
        : cap(cap), release(std::move(release)) {}
    // Elements still listed at the end die with the list, without the release hook.
    ~SafeList() = default;

    // A copy holds the live elements only (for lists of shared handles).
    SafeList(const SafeList& other) : cap(other.cap), release(other.release) {
        for (const Ptr& each : other) slots.push_back(each);
        live = slots.size();
    }
    SafeList& operator=(const SafeList& other) {
        if (this == &other) return *this;
        clear();
        for (const Ptr& each : other) slots.push_back(each);
        live = slots.size();
        return *this;
    }

    // Sets the cap (0: none) and the hook that takes each element once it has left.
    void setCap(std::size_t newCap) { cap = newCap; }
    void setRelease(Release hook) { release = std::move(hook); }

    // Appends an element (ignores an empty handle); past the cap the oldest leaves.
    void add(Ptr element) {
        if (!element) return;
        slots.push_back(std::move(element));
        ++live;
        if (cap > 0)
            while (live > cap) removeAt(firstLive());
    }
    void push_back(Ptr element) { add(std::move(element)); }

    // Takes the element out, leaving a hole; false when it is not listed.
    bool remove(const T* element) {
        if (!element) return false;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && &*slots[i] == element) {
                removeAt(i);
                return true;
            }
        return false;
    }
    // Removes every element for which pred(element) holds; the number removed.
    template <typename Pred>
    std::size_t removeIf(Pred&& pred) {
        std::size_t removed = 0;
        Walk walk(*this);
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && pred(slots[i])) {
                removeAt(i);
                ++removed;
            }
        return removed;
    }
    // Every element leaves, newest first (released after the current walk, if any).
    void clear() {
        Walk walk(*this);
        for (std::size_t i = slots.size(); i-- > 0;)
            if (slots[i]) removeAt(i);
    }
    // Reorders the elements stably by `less` on their handles; not during a walk (false).
    // An insertion sort in place: the lists are sorted every frame and stay nearly in order,
    // so each element moves little and no buffer is taken.
    template <typename Less>
    bool stableSort(Less&& less) {
        if (depth > 0) return false;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            auto place = std::upper_bound(slots.begin(), it, *it, less);
            if (place != it) std::rotate(place, it, it + 1);
        }
        return true;
    }

    bool contains(const T* element) const {
        return std::any_of(begin(), end(), [element](const Ptr& each) { return &*each == element; });
    }
    std::size_t size() const { return live; }
    bool empty() const { return live == 0; }
    // The oldest and the newest live element; only on a non-empty list.
    const Ptr& front() const { return *begin(); }
    const Ptr& back() const {
        for (std::size_t i = slots.size(); i-- > 0;)
            if (slots[i]) return slots[i];
        return slots.back();
    }
    // The index-th live element, oldest first; only for index < size().
    const Ptr& operator[](std::size_t index) const {
        if (live == slots.size()) return slots[index];
        for (const Ptr& each : slots)
            if (each && index-- == 0) return each;
        return slots.back();
    }
    // The first live element for which pred(element) holds; null when none.
    template <typename Pred>
    T* findIf(Pred&& pred) const {
        for (const Ptr& each : *this)
            if (pred(each)) return &*each;
        return nullptr;
    }
    // The live handles, oldest first, as a plain vector (shared handles only).
    std::vector<Ptr> snapshot() const { return std::vector<Ptr>(begin(), end()); }

    const_iterator begin() const { return const_iterator(&slots, 0); }
    const_iterator end() const { return const_iterator(&slots, slots.size()); }

    // Calls fn(T&) (or fn(T&, slot), the slot being the element's place when the walk
    // started) on every element listed when the walk starts, oldest first; fn may add or
    // remove any element, itself included.
    template <typename Fn>
    void forEach(Fn&& fn) {
        Walk walk(*this);
        std::size_t count = slots.size();
        for (std::size_t i = 0; i < count; ++i)
            if (slots[i]) visit(fn, i);
    }
    // As forEach, newest first.
    template <typename Fn>
    void forEachNewestFirst(Fn&& fn) {
        Walk walk(*this);
        for (std::size_t i = slots.size(); i-- > 0;)
            if (slots[i]) visit(fn, i);
    }

    bool operator==(const SafeList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

    // Whether a walk is running (holes may exist only then).
    bool walking() const { return depth > 0; }

private:
    // Marks a walk for its length; the outermost one compacts the list as it ends.
    struct Walk {
        explicit Walk(SafeList& list) : list(list) { ++list.depth; }
        ~Walk() {
            if (--list.depth == 0) list.compact();
        }
        SafeList& list;
    };

    template <typename Fn>
    void visit(Fn& fn, std::size_t index) {
        // The element is held by `gone` should it leave during the call.
        T& element = *slots[index];
        if constexpr (std::is_invocable_v<Fn&, T&, std::size_t>)
            fn(element, index);
        else
            fn(element);
    }
    std::size_t firstLive() const {
        std::size_t i = 0;
        while (i < slots.size() && !slots[i]) ++i;
        return i;
    }
    void removeAt(std::size_t index) {
        gone.push_back(std::move(slots[index]));
        slots[index] = Ptr();
        --live;
        if (depth == 0) compact();
    }
    void compact() {
        // Every hole has its element in `gone`: nothing left, nothing to do.
        if (gone.empty()) return;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Ptr& each) { return !each; }),
                    slots.end());
        // The hook may add to this list; it works on a list without holes.
        std::vector<Ptr> leaving = std::move(gone);
        gone.clear();
        for (Ptr& each : leaving)
            if (release) release(std::move(each));
    }

    std::vector<Ptr> slots;
    std::vector<Ptr> gone;
    std::size_t live = 0;
    std::size_t cap = 0;
    int depth = 0;
    Release release;
};
