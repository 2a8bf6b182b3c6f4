import { useAppForm } from '@/components/form/app-form'
import { groupFormSchema, type GroupFormValues } from './group-form'

/** The create and edit dialogs' form: the group rules on every change and again on submit. */
export function useGroupForm(
  defaultValues: GroupFormValues,
  onSubmit: (values: GroupFormValues, reset: (values: GroupFormValues) => void) => Promise<void>,
) {
  return useAppForm({
    defaultValues,
    validators: { onChange: groupFormSchema, onSubmit: groupFormSchema },
    onSubmit: ({ value, formApi }) => onSubmit(value, (values) => formApi.reset(values)),
  })
}

export type GroupForm = ReturnType<typeof useGroupForm>
