// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapLanes.h"

#include <algorithm>
#include <system_error>

namespace {

// What the jobs that wait may hold between them; one larger job waits
// alone.
constexpr std::size_t MOST_WAITING_BYTES = 32U << 20U;
// Jobs that wait, for each connection.
constexpr std::size_t WAITING_PER_LANE = 4;

} // namespace

CImapLanes::CImapLanes(std::unique_ptr<IImapServer> first, CServerMaker more, unsigned most)
    : m_more(std::move(more)), m_pInline(std::move(first)),
      m_nMostWaiting(WAITING_PER_LANE * (most > 0 ? most : 1)) {
    try {
        // The first lane takes the connection made already; until it
        // has a thread, jobs would run on the giver's.
        m_threads.emplace_back([this] {
            std::unique_ptr<IImapServer> server;
            {
                const std::lock_guard lock(m_mutex);
                server = std::move(m_pInline);
            }
            Lane(std::move(server));
        });
        for (unsigned n = 1; n < most && m_more; ++n)
            m_threads.emplace_back([this] { Lane(nullptr); });
    } catch (const std::system_error&) {
        // As many lanes as the system gave threads for.
    }
}

CImapLanes::~CImapLanes() {
    Drop();
}

void CImapLanes::Lane(std::unique_ptr<IImapServer> server) {
    if (!server) {
        try {
            server = m_more();
        } catch (const std::exception&) {
            // The server will not take another connection now: the
            // others carry the upload.
            return;
        }
    }
    RunJobs(*server);
}

std::deque<CImapLanes::CWaiting>::iterator CImapLanes::NextFree() {
    return std::find_if(m_waiting.begin(), m_waiting.end(), [this](const CWaiting& waiting) {
        return !m_busy.contains(waiting.m_strFolder);
    });
}

void CImapLanes::RunJobs(IImapServer& server) {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] {
            return m_bStop || (m_bDone && m_waiting.empty()) || NextFree() != m_waiting.end();
        });
        if (m_bStop || m_waiting.empty())
            return;
        const auto next = NextFree();
        CJob job = std::move(next->m_job);
        const std::string folder = std::move(next->m_strFolder);
        m_nWaitingBytes -= next->m_nBytes;
        m_waiting.erase(next);
        m_busy.insert(folder);
        ++m_nRunning;
        m_changed.notify_all();
        lock.unlock();
        std::exception_ptr failure;
        try {
            job(server);
        } catch (...) {
            failure = std::current_exception();
        }
        // What the job holds goes before it counts as over.
        job = nullptr;
        lock.lock();
        --m_nRunning;
        m_busy.erase(folder);
        if (failure) {
            if (!m_pFailure)
                m_pFailure = failure;
            m_bStop = true;
            m_waiting.clear();
            m_nWaitingBytes = 0;
        }
        m_changed.notify_all();
        if (failure)
            return;
    }
}

void CImapLanes::Give(CJob job, std::size_t bytes, const std::string& folder) {
    if (m_threads.empty()) {
        job(*m_pInline);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] {
        return m_pFailure || m_waiting.empty() ||
               (m_waiting.size() < m_nMostWaiting && m_nWaitingBytes + bytes <= MOST_WAITING_BYTES);
    });
    ThrowIfFailed();
    m_waiting.push_back({std::move(job), bytes, folder});
    m_nWaitingBytes += bytes;
    m_changed.notify_all();
}

void CImapLanes::Call(const CJob& job, const std::string& folder) {
    if (m_threads.empty()) {
        job(*m_pInline);
        return;
    }
    // Guarded by m_mutex; shared, since the lane may outlive this call's
    // wait by the moment it takes to count the job as over.
    auto over = std::make_shared<bool>(false);
    Give(
        [this, job, over](IImapServer& server) {
            job(server);
            const std::lock_guard lock(m_mutex);
            *over = true;
        },
        0, folder);
    std::unique_lock lock(m_mutex);
    // After a failure the job was dropped, or ran, once no job runs: what
    // it refers to is not touched after this returns.
    m_changed.wait(lock, [&] { return *over || (m_pFailure && m_nRunning == 0); });
    if (!*over)
        ThrowIfFailed();
}

void CImapLanes::Finish() {
    {
        const std::lock_guard lock(m_mutex);
        m_bDone = true;
    }
    m_changed.notify_all();
    Join();
    m_pInline.reset();
    const std::lock_guard lock(m_mutex);
    ThrowIfFailed();
}

void CImapLanes::Drop() noexcept {
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
        m_waiting.clear();
        m_nWaitingBytes = 0;
    }
    m_changed.notify_all();
    Join();
    m_pInline.reset();
}

void CImapLanes::Join() noexcept {
    for (std::thread& thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
}

// Under the lock.
void CImapLanes::ThrowIfFailed() {
    if (m_pFailure)
        std::rethrow_exception(m_pFailure);
}
