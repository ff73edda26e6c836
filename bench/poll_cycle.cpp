/*
 * Requests are prepared apart from the cycles and in kPollReads order, so index i means the same
 * read in the requests, answers and reports of both cycles.
 */
#include "poll_cycle.h"

#include "device/command_request.h"
#include "device/device_state.h"

namespace vepe::bench {

PollRequests pollRequests()
{
    PollRequests requests;
    for (std::size_t i = 0; i < kPollReads.size(); ++i)
        requests[i] = requestFor(kPollReads[i].command);
    return requests;
}

PollReports pollRequestReports()
{
    const PollRequests requests = pollRequests();
    PollReports reports;
    for (std::size_t i = 0; i < requests.size(); ++i)
        reports[i] = buildShortReport(requests[i]);
    return reports;
}

bool transportCycle(const PollRequests &requests, PollAnswers &answers)
{
    const HidHandlePtr &handle = deviceContext().DeviceHandle;
    bool ok = true;
    for (std::size_t i = 0; i < kPollReads.size(); ++i) {
        // A failed request skips its own answer, leaving answers[i] as it was, but the loop still
        // goes on to the remaining reads.
        if (!SendShortRequest(handle, requests[i]) || !ReadAnswer(handle, answers[i].data(), kPollReads[i].length))
            ok = false;
    }
    return ok;
}

bool bareCycle(HidHandle &handle, const PollReports &requests, PollReports &answers)
{
    bool ok = true;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Gets the whole report; the value starts at byte 1.
        if (!handle.setFeature(requests[i]) || !handle.getFeature(answers[i]))
            ok = false;
    }
    return ok;
}

} // namespace vepe::bench
