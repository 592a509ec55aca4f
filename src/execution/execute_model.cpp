#include "execution/execute_model.h"

#include "execution/worker.h"

// A value outside the enumeration is kept, and routes calls as EMT_Default does.
bool CExecuteModel::SetMode(ExecuteModelType mode)
{
    const std::lock_guard lock(m_lock);
    if (mode == m_Mode)
        return true;
    if (mode == EMT_Default && (m_Mode == EMT_Thread_Sync || m_Mode == EMT_Thread_ASync))
        return false;
    if (!m_hJobWnd)
        m_hJobWnd = StartWorker();
    if (!m_hJobWnd)
        return false;
    m_Mode.store(mode, std::memory_order_release);
    return true;
}
