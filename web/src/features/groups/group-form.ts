import { z } from 'zod'
import { DEFAULT_FLOW_ICON } from '@/components/flow-icons/flow-icons'
import { DEFAULT_GROUP_COLOR, GROUP_COLORS, type Group, type GroupColor } from './group-types'

// Messages are translation keys; the fields show them in the reader's language. The name is
// checked as typed, blanks included, as the backend checks it.
export const groupFormSchema = z.object({
  name: z.string().min(3, 'groups.form.nameTooShort').max(50, 'groups.form.nameTooLong'),
  description: z.string().max(200, 'groups.form.descriptionTooLong'),
  color: z.enum(GROUP_COLORS.map((color) => color.value) as [GroupColor, ...GroupColor[]]),
  icon: z.string(),
})

export type GroupFormValues = z.infer<typeof groupFormSchema>

export const EMPTY_GROUP_FORM: GroupFormValues = {
  name: '',
  description: '',
  color: DEFAULT_GROUP_COLOR,
  icon: DEFAULT_FLOW_ICON,
}

/** The edit dialog's start: the group's values, the defaults where it has none. */
export function groupFormValues(group: Group): GroupFormValues {
  return {
    name: group.name,
    description: group.description ?? '',
    color: group.color ?? DEFAULT_GROUP_COLOR,
    icon: group.icon || DEFAULT_FLOW_ICON,
  }
}

/** The form's values as the group hooks take them: an empty description is none. */
export function groupFormInput(values: GroupFormValues) {
  return {
    name: values.name,
    description: values.description === '' ? null : values.description,
    color: values.color,
    icon: values.icon,
  }
}
