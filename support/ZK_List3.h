#pragma once
// ZK_List3: the program's one container. A doubly linked list that owns its elements,
// addresses them by position and remembers where the last access ended (the cursor), so that
// walking positions in order costs one step each. Elements never move while in the list.
// An empty list hands back its spare element from Item, so positional access never yields
// null.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

template <typename T> class ZK_List3 {
public:
    ZK_List3() = default;
    ~ZK_List3() { Clear(); }
    ZK_List3(const ZK_List3&) = delete;
    ZK_List3& operator=(const ZK_List3&) = delete;

    [[nodiscard]] int32_t Count() const { return count; }

    // The position the last access reached; -1 exactly when the list is empty.
    [[nodiscard]] int32_t CursorIndex() const { return cursorIndex; }

    // Appends a new element after the last one; the cursor rests on it. Null when memory runs
    // out, the list then unchanged.
    T* Add() {
        Node* node = NewNode();
        if (!node)
            return nullptr;
        Node* last = cursor;
        while (last && last->next)
            last = last->next;
        node->prev = last;
        if (last)
            last->next = node;
        ++count;
        cursor = node;
        cursorIndex = count - 1;
        return node->data;
    }

    // The new element takes the position, before the element that held it; a position at or
    // beyond Count appends. The cursor stays on the element it was on.
    T* Insert(int32_t position) {
        if (count == 0)
            return Add();
        MoveCursor(position);
        Node* node = NewNode();
        if (!node)
            return nullptr;
        if (position < count) {
            node->prev = cursor->prev;
            node->next = cursor;
            if (cursor->prev)
                cursor->prev->next = node;
            cursor->prev = node;
            ++cursorIndex;
        } else {
            node->prev = cursor;
            cursor->next = node;
        }
        ++count;
        return node->data;
    }

    // The element at the position, clamped to the ends; the spare element when empty. The
    // cursor moves there also on a const list: it is where the next access starts, not content.
    [[nodiscard]] T* Item(int32_t position) {
        MoveCursor(position);
        return cursor ? cursor->data : &spare;
    }
    [[nodiscard]] const T* Item(int32_t position) const {
        MoveCursor(position);
        return cursor ? cursor->data : &spare;
    }

    // As Item, but null when the list is empty.
    [[nodiscard]] T* Get(int32_t position) {
        MoveCursor(position);
        return cursor ? cursor->data : nullptr;
    }
    [[nodiscard]] const T* Get(int32_t position) const {
        MoveCursor(position);
        return cursor ? cursor->data : nullptr;
    }

    // Removes and destroys the element at the position; out-of-range positions do nothing.
    void Delete(int32_t position) {
        if (static_cast<uint32_t>(position) >= static_cast<uint32_t>(count))
            return;
        MoveCursor(position);
        RemoveCurrent();
        MoveCursor(position);
    }

    // Removes and destroys every element. The spare element is not touched.
    void Clear() {
        Node* node = cursor;
        while (node && node->prev)
            node = node->prev;
        count = 0;
        cursorIndex = -1;
        while (node) {
            Node* next = node->next;
            FreeNode(node);
            node = next;
        }
        cursor = nullptr;
    }

private:
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        T* data = nullptr;
    };

    // Walks the elements first to last; the cursor stays where it is.
    template <typename Element> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Element*;
        using reference = Element&;

        Iterator() = default;
        explicit Iterator(const Node* node) : node(node) {}
        reference operator*() const { return *node->data; }
        pointer operator->() const { return node->data; }
        Iterator& operator++() {
            node = node->next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            node = node->next;
            return before;
        }
        bool operator==(const Iterator& other) const { return node == other.node; }

    private:
        const Node* node = nullptr;
    };

public:
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    // Range-for over the elements in order. Adding or deleting elements during the walk is
    // not allowed; changing the elements is.
    [[nodiscard]] iterator begin() { return iterator(First()); }
    [[nodiscard]] iterator end() { return iterator(); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(First()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(); }

private:
    const Node* First() const {
        const Node* node = cursor;
        while (node && node->prev)
            node = node->prev;
        return node;
    }

    static Node* NewNode() {
        Node* node = new (std::nothrow) Node;
        if (!node)
            return nullptr;
        node->data = new (std::nothrow) T();
        if (!node->data) {
            delete node;
            return nullptr;
        }
        return node;
    }

    static void FreeNode(Node* node) {
        delete node->data;
        delete node;
    }

    void MoveCursor(int32_t position) const {
        if (position == cursorIndex && count != 0)
            return;
        if (!cursor)
            return;
        if (position > cursorIndex) {
            while (cursorIndex < position && cursor->next) {
                cursor = cursor->next;
                ++cursorIndex;
            }
        } else {
            while (cursorIndex > position && cursor->prev) {
                cursor = cursor->prev;
                --cursorIndex;
            }
        }
    }

    void RemoveCurrent() {
        if (count == 0)
            return;
        Node* prev = cursor->prev;
        Node* next = cursor->next;
        FreeNode(cursor);
        --count;
        if (prev)
            prev->next = next;
        if (next)
            next->prev = prev;
        if (next) {
            cursor = next;
        } else {
            cursor = prev;
            --cursorIndex;
        }
    }

    T spare{};
    int32_t count = 0;
    // Where the last access ended: a shortcut for the next one, moved by reads too.
    mutable Node* cursor = nullptr;
    mutable int32_t cursorIndex = -1;
};
