"""The checks' verdicts, printed one a line as the Wine tiers show them."""

failures = 0


def check(what, actual, expected):
    """Prints "ok" or "FAILED" for what is checked; lists of lines that
    differ are shown line by line."""
    global failures
    if actual == expected:
        print("  ok: %s" % what, flush=True)
        return
    failures += 1
    print("  FAILED: %s" % what)
    if not (isinstance(actual, list) and isinstance(expected, list)):
        print("    got      %r\n    expected %r" % (actual, expected), flush=True)
        return
    for number in range(max(len(actual), len(expected))):
        got = actual[number] if number < len(actual) else "<none>"
        want = expected[number] if number < len(expected) else "<none>"
        print("    %s line %d: %r%s" % ("  " if got == want else "!!", number + 1, got,
                                       "" if got == want else ", expected %r" % want), flush=True)
