// The one seam at which tests make an engine misbehave: the export tables of the loaded engine DLLs.
#pragma once

#include "engines/engine_library.h"

#include <functional>
#include <string>

/// Loads the engines of a folder and sends each of their exports through a jump that can be aimed anew at any time.
void OpenEngineSeam(const std::wstring& folder);

/// Where the jump of an engine function leads.
void*& EngineJump(const char* function);

/// Replaces one engine function, for the SDK and for the other engines, while the object lives:
///
///     const Replace<kdrInitDevice> broken([] { return E_FAIL; });
template <auto& function, class = typename std::remove_reference_t<decltype(function)>::Signature>
class Replace;

template <auto& function, class Result, class... Params>
class Replace<function, Result(Params...)>
{
public:
    explicit Replace(std::function<Result(Params...)> replacement)
    {
        s_replacement = std::move(replacement);
        s_original = EngineJump(function.Name());
        EngineJump(function.Name()) = reinterpret_cast<void*>(+[](Params... args) { return s_replacement(args...); });
    }

    /// Makes the function do nothing but give one answer.
    template <std::convertible_to<Result> Answer>
    explicit Replace(Answer answer) : Replace([answer](Params...) -> Result { return answer; })
    {
    }

    Replace(const Replace&) = delete;
    ~Replace() { EngineJump(function.Name()) = s_original; }

    /// The engine's own function, for a replacement that only watches or fails now and then.
    static Result Original(Params... args) { return reinterpret_cast<Result (*)(Params...)>(s_original)(args...); }

private:
    static inline std::function<Result(Params...)> s_replacement;
    static inline void* s_original;
};
