// expr/sequence.h: sums "[i=a,b,step,body]" and products "{i=a,b,step,body}".
#pragma once

constexpr int sequence_part_size = 80;

// Push the sum or product on the evaluation stack; on failure push nothing and
// leave the error flag set.
void sum_sequence(const char* token);
void product_sequence(const char* token);
// Whether the token has the form index "=" lower "," upper "," step "," body.
bool check_sequence_syntax(const char* token);
// The record of parts compiled lately as at start: none kept.
void reset_sequence_parts();
