import { describe, expect, test } from 'vitest'
import type { FlowMember, Task, TaskAssignee } from '@/features/flows/api/flow-types'
import type { Group, TaskGroupAssignee } from '@/features/groups/group-types'
import {
  addableChoices,
  dueDateOfDay,
  formValuesOf,
  sameIds,
  taskUpdatesOf,
  type TaskFormValues,
} from './task-form'

const person = (id: string, full_name: string | null, username: string | null) =>
  ({ user_id: id, kb_profiles: { id, full_name, username, avatar_url: null } }) as unknown as FlowMember

const values = (over: Partial<TaskFormValues> = {}): TaskFormValues => ({
  title: '  Ship it ',
  description: '   ',
  dueDate: null,
  priority: '',
  free: true,
  participants: [],
  groups: [],
  ...over,
})

describe('the task form', () => {
  test('starts from the saved task, its people by the flow member name and its groups', () => {
    const task = { title: 'Plan', description: null, due_date: null, priority: 3, free: false } as Task
    const assignees = [
      { user_id: 'a', kb_profiles: { full_name: 'Stored Ada' } },
      { user_id: 'b', kb_profiles: null },
    ] as unknown as TaskAssignee[]
    const groups = [
      { group_id: 'g1', kb_groups: { name: 'Design', color: '#f00' } },
      { group_id: 'g2', kb_groups: null },
    ] as unknown as TaskGroupAssignee[]
    expect(
      formValuesOf(task, assignees, groups, [person('a', 'Ada L', 'ada')], { user: '?', group: '??' }),
    ).toEqual({
      title: 'Plan',
      description: '',
      dueDate: null,
      priority: '3',
      free: false,
      participants: [
        { value: 'a', label: 'Ada L' },
        { value: 'b', label: '?' },
      ],
      groups: [
        { id: 'g1', name: 'Design', color: '#f00' },
        { id: 'g2', name: '??', color: null },
      ],
    })
  })

  test.each([
    { name: 'hidden billing mark is not sent', withFree: false, form: values(), free: undefined },
    { name: 'shown billing mark is sent', withFree: true, form: values(), free: true },
  ])('Save writes trimmed fields; $name', ({ withFree, form, free }) => {
    const updates = taskUpdatesOf({ ...form, priority: '2', description: ' Two pages ' }, withFree)
    expect(updates).toEqual({
      title: 'Ship it',
      description: 'Two pages',
      due_date: null,
      priority: 2,
      ...(free === undefined ? {} : { free }),
    })
    expect('free' in updates).toBe(withFree)
    expect(taskUpdatesOf(values(), false)).toMatchObject({ description: null, priority: null })
  })

  test('a chosen day counts from its local midnight', () => {
    expect(dueDateOfDay(new Date(2026, 2, 5, 15, 30))).toBe(new Date(2026, 2, 5).toISOString())
    expect(dueDateOfDay(undefined)).toBeNull()
  })

  test('assignee and group sets compare whatever their order', () => {
    expect(sameIds(['b', 'a'], ['a', 'b'])).toBe(true)
    expect(sameIds(['a'], ['a', 'b'])).toBe(false)
    expect(sameIds([], [])).toBe(true)
  })

  test('the add list offers who and what is not on the task yet, by name or username', () => {
    const members = [person('a', 'Ada Lovelace', 'ada'), person('b', null, 'bea'), person('c', 'Cy', null)]
    const groups = [
      { id: 'g1', name: 'Design' },
      { id: 'g2', name: 'Backend' },
    ] as Group[]
    const taken = {
      participants: [{ value: 'c', label: 'Cy' }],
      groups: [{ id: 'g2', name: 'Backend', color: null }],
    }
    const pick = (search: string) => {
      const c = addableChoices(search, members, groups, taken)
      return [c.members.map((m) => m.user_id), c.groups.map((g) => g.id), c.nothingLeft]
    }
    expect(pick('')).toEqual([['a', 'b'], ['g1'], false])
    expect(pick('  BE ')).toEqual([['b'], [], false])
    expect(pick('sign')).toEqual([[], ['g1'], false])
    const all = {
      participants: members.map((m) => ({ value: m.user_id, label: '' })),
      groups: [...taken.groups, { id: 'g1', name: 'Design', color: null }],
    }
    expect(addableChoices('', members, groups, all).nothingLeft).toBe(true)
  })
})
