// What the shell says about interrupting the user now, as the core decides
// on it: the seam of shell_state.h answers with it, the notices' hold-back
// reads it. Portable: only the names of the shell's answers.
#pragma once

enum NotificationState {
    NOTIFY_FREELY = 0,      // the shell accepts notifications, or cannot tell
    NOTIFY_BLOCKED = 1,     // a full-screen program, a presentation, a locked or inactive session
    NOTIFY_QUIET_TIME = 2,  // the first hour after a new sign-in or an OS upgrade: only what the user asked for
};
