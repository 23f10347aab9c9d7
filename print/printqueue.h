#pragma once

#include <QString>

/**
 * What the system's print queues (CUPS) say about a queue and the jobs
 * handed to it. Qt hands a finished job to the queue when the painter ends
 * and does not tell whether the queue took it; these questions fill that gap.
 */
namespace PrintQueue {

/** True when the queue name accepts jobs now; otherwise false with the queue's own message, if any, in reason. */
bool AcceptsJobs(const QString &name, QString &reason);

/** The highest number of this user's jobs on the queue name, finished ones included; 0 for none. */
int LastJobId(const QString &name);

/**
 * True when the queue name holds a job of this user numbered above
 * afterJobId, i.e. the queue took the job handed to it since LastJobId was
 * asked. Otherwise false with the scheduler's last message in message.
 */
bool JobArrived(const QString &name, int afterJobId, QString &message);

} // namespace PrintQueue
