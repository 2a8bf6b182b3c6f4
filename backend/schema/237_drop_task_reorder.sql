-- Cards move one at a time through kb_move_task, which renumbers whole columns against what is
-- stored; a list of positions written as given could still leave two cards at one place.
drop function public.kb_reorder_tasks(jsonb);
