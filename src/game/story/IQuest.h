#pragma once
// A quest kind whose finish scene events may call.
namespace qm {

class IQuest {
public:
    virtual ~IQuest() = default;
    virtual void FinishQuest() = 0;
};

}  // namespace qm
