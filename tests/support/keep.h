// Keeps a program-wide variable (a flag, a handle, a fixed text) and puts its
// value back when the test ends, whatever the test wrote into it:
//     Keep keptText(statusText);
#pragma once
#include <cstring>
#include <type_traits>

template <typename T> class Keep {
    static_assert(std::is_trivially_copyable<T>::value, "kept by a byte copy");

public:
    explicit Keep(T& variable) : variable_(variable) { std::memcpy(saved_, &variable, sizeof(T)); }
    ~Keep() { std::memcpy(&variable_, saved_, sizeof(T)); }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& variable_;
    alignas(T) unsigned char saved_[sizeof(T)];
};
