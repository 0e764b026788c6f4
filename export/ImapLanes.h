// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImapServer.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Makes one more logged-in connection to the account; throws CExportError
// when it cannot.
using CServerMaker = std::function<std::unique_ptr<IImapServer>()>;

// Several connections to one account side by side, each on a thread of its
// own that runs, on its connection, the next job given whose folder no
// other connection is filling, so that folders are filled side by side and
// one folder's last messages do not hold up the next one's. The jobs of
// one folder run one at a time, in the order given: a server adds messages
// to one folder one after the other anyway, and several sessions adding to
// one folder at once cost some servers far more (Dovecot's Maildir reads
// the folder's list of messages again for each, until its process runs out
// of memory on a large folder). The first connection is given made; each
// further one is made on its own thread, and one the server will not take
// (too many connections for the user, say) leaves the lanes fewer rather
// than failing the upload. A job that throws ends them all: the jobs still
// waiting are dropped, those being run end whole, and the failure is
// thrown by the next call. At most a few jobs and a bounded number of
// bytes wait at a time, so that a slow server holds the giver back rather
// than filling the memory. When the system gives no thread, each job runs
// at once on the giver's.
class CImapLanes {
public:
    using CJob = std::function<void(IImapServer&)>;

    CImapLanes(std::unique_ptr<IImapServer> first, CServerMaker more, unsigned most);
    CImapLanes(const CImapLanes&) = delete;
    CImapLanes& operator=(const CImapLanes&) = delete;
    // Drops what waits; waits for the jobs being run.
    ~CImapLanes();

    // Runs the job on the next free connection once the folder's earlier
    // jobs are over; bytes is what it holds. Throws the failure of an
    // earlier job.
    void Give(CJob job, std::size_t bytes, const std::string& folder);
    // The same, waiting for its end; throws what it threw, or the failure
    // of an earlier job.
    void Call(const CJob& job, const std::string& folder);
    // Waits until every job given has run, then ends the lanes, each
    // connection saying goodbye; throws the first failure.
    void Finish();
    // Drops the jobs that wait and ends the lanes once those being run
    // are over. Throws nothing.
    void Drop() noexcept;

private:
    struct CWaiting {
        CJob m_job;
        std::size_t m_nBytes;
        std::string m_strFolder;
    };

    // A lane's thread; without a server it connects first.
    void Lane(std::unique_ptr<IImapServer> server);
    void RunJobs(IImapServer& server);
    // Under the lock: the first job waiting whose folder no lane runs.
    [[nodiscard]] std::deque<CWaiting>::iterator NextFree();
    void Join() noexcept;
    void ThrowIfFailed();

    CServerMaker m_more;
    std::unique_ptr<IImapServer> m_pInline; // without a thread, jobs run here
    std::size_t m_nMostWaiting;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CWaiting> m_waiting;
    std::size_t m_nWaitingBytes = 0;
    std::size_t m_nRunning = 0;
    std::set<std::string> m_busy; // the folders of the jobs being run
    bool m_bStop = false;         // dropped, or a job failed
    bool m_bDone = false;         // Finish: the lanes end once nothing waits
    std::exception_ptr m_pFailure;
    std::vector<std::thread> m_threads;
};
