#pragma once
// What the view's input keeps from one input to the next: the press under way, the pick band,
// the drag of a material table, the cursor text of the navigation steps, the pending outputs
// of a move and the like. Each part is a type of the file that uses it, made at its first use;
// the context hands the state out like the cursor mode:
//
//     struct s_PressRecord { ... };                        // in the file that keeps it
//     s_PressRecord& press = context.InputState().Part<s_PressRecord>();
//     context.InputState().Reset<s_PressRecord>();         // the part as new, in place
//
// The view's input keeps one state (ProgramViewInputState); a test's view may hand out a state
// of its own (ViewInputHost::InputState) and drive the input without touching the program's.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

class ViewInputState {
public:
    template <class T>
    T& Part() {
        std::shared_ptr<void>& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // The part as new; references to it stay valid (an input under way may hold one).
    template <class T>
    void Reset() {
        const auto it = parts_.find(std::type_index(typeid(T)));
        if (it != parts_.end()) *static_cast<T*>(it->second.get()) = T{};
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

// The state of the program's view.
ViewInputState& ProgramViewInputState();
