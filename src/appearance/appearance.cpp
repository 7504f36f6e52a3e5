// The colour and font editor lives here.
