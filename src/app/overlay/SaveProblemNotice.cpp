#include "app/overlay/SaveProblemNotice.h"

#include "engine/platform/TextFormat.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

REFLECT(SaveProblemNotice, engine::Component);

namespace save_problem_notice
{

constexpr const char* Title = "データの確認";
// How long a message may take to come up before it counts as pushed aside by another.
constexpr int MostFramesToOpen = 30;

std::string MessageOf(const SaveFileProblem& problem)
{
    if (problem.IsUnwritable)
        return engine::Format("端末にデータを保存できませんでした。\n（{}）\n端末の空き容量を確認してください。",
                              problem.FileName);
    const std::string kept =
        problem.KeptAs.empty()
            ? std::string()
            : engine::Format("\n読み込めなかったデータは\n「{}」\nとして残してあります。", problem.KeptAs);
    return engine::Format(
        "端末に保存されたデータの一部が\n読み込めなかったため、\nはじめの状態に戻しました。\n（{}）{}",
        problem.FileName, kept);
}

} // namespace save_problem_notice

void SaveProblemNotice::OnFrame()
{
    using namespace save_problem_notice;
    for (SaveFileProblem& problem : SaveFileBase::TakeProblems())
        _Waiting.push_back(std::move(problem));
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    if (_Waiting.empty() || !dialog || IsShowing(dialog) || dialog->IsRunning())
        return;
    dialog->RequestStart(MessageOf(_Waiting.front()), "OK", "", false, nullptr, nullptr, Title);
    _Waiting.pop_front();
    _FramesToOpen = save_problem_notice::MostFramesToOpen;
}

bool SaveProblemNotice::IsShowing(const Ref<Dialog>& dialog)
{
    if (_FramesToOpen > 0)
    {
        --_FramesToOpen;
        _IsOpen = dialog->IsRunning();
        if (_IsOpen)
            _FramesToOpen = 0;
        return true;
    }
    _IsOpen = _IsOpen && dialog->IsRunning();
    return _IsOpen;
}
