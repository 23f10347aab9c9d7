/*
 * Puts questions to CUPS before and after a print job is handed over. AcceptsJobs sends an IPP
 * request of its own, while JobArrived builds on LastJobId: the number taken before the handover
 * is compared with the one found after it. With 41 before, a job 42 means that the queue took the
 * job.
 */
#include "print/printqueue.h"

#include <cups/cups.h>

namespace PrintQueue {

bool AcceptsJobs(const QString &name, QString &reason)
{
    reason.clear();
    const QByteArray queue = name.toUtf8();
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL escapes characters such as blanks in the queue name, which would
    // otherwise break the URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest frees the request itself, so only the response is deleted below.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return true; // cannot ask: the job itself will tell
    // A reply that lacks the attribute counts as accepting.
    bool accepts = true;
    if (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        accepts = ippGetBoolean(attribute, 0) != 0;
    if (!accepts) {
        if (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            reason = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    }
    ippDelete(response);
    return accepts;
}

int LastJobId(const QString &name)
{
    const QByteArray queue = name.toUtf8();
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    // A failed request gives a count of -1: the loop does not run and the result is 0, as for an
    // empty queue.
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

bool JobArrived(const QString &name, int afterJobId, QString &message)
{
    // Asked at once: the error of the request that handed the job over is still the last one.
    message = QString::fromUtf8(cupsLastErrorString());
    if (LastJobId(name) > afterJobId) {
        message.clear();
        return true;
    }
    return false;
}

} // namespace PrintQueue
