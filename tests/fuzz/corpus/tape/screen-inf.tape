zedline-input 1
t 0.02 s 1e30 inf
